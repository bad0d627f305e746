#!/usr/bin/python3
"""serve.py SITE_DIR [PORT]: serves the browser build on 127.0.0.1 (PORT 0 picks a free one).

Prints "Serving http://127.0.0.1:PORT/" once it listens. Files go out gzip-compressed when the browser asks
for it, as a web host would send them, so what the page downloads can be measured; nothing is cached, so a
rebuilt game is picked up by a reload.
"""
import functools
import gzip
import http.server
import os
import sys

COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".css", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript"}
    packed_cache: dict[str, tuple[float, bytes]] = {}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and os.path.isfile(path) and os.path.splitext(path)[1] in COMPRESSIBLE):
            return super().do_GET()
        mtime = os.path.getmtime(path)
        cached = self.packed_cache.get(path)
        if cached is None or cached[0] != mtime:
            with open(path, "rb") as f:
                cached = (mtime, gzip.compress(f.read(), compresslevel=6))
            self.packed_cache[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):  # quiet: one line per request would drown the test output
        if os.environ.get("VELMORA_SERVE_LOG"):
            super().log_message(format, *args)


def main() -> int:
    if len(sys.argv) not in (2, 3) or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print("usage: serve.py SITE_DIR [PORT]   (SITE_DIR: the folder with index.html; make web builds it)",
              file=sys.stderr)
        return 2
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8765
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
