#!/usr/bin/python3
"""serve.py SITE_DIR [PORT]: serves the browser build on 127.0.0.1 (PORT 0 picks a free one).

Prints "Serving http://127.0.0.1:PORT/" once it listens. It answers as a static web host should answer for
this game (README "The browser build", "Hosting"):
  - every answer carries an ETag and a Last-Modified; a request with a matching If-None-Match (or, without
    one, an If-Modified-Since not older than the file) gets 304 Not Modified with no body;
  - files whose names carry their content hash (velmora.<hash>.wasm ...) may be kept for a year and never
    asked again ("immutable"); every other file (index.html, sw.js, the manifest, the icons) must be asked
    again each time ("no-cache"), so a new build is seen on the next start;
  - a browser that accepts gzip gets the precompressed FILE.gz written beside FILE by the build.
VELMORA_SERVE_LOG=1 logs one line per request to standard error (the browser test counts them).
"""
import email.utils
import functools
import hashlib
import http.server
import os
import re
import sys

VERSIONED = re.compile(r"\.[0-9a-f]{16,}\.[A-Za-z0-9]+$")
LONG_LIFE = "public, max-age=31536000, immutable"
NO_LIFE = "no-cache"


def entity_tag(path: str, stat: os.stat_result) -> str:
    # Size and modification time identify a build's file as well as its bytes do, without reading it.
    key = f"{os.path.basename(path)}:{stat.st_size}:{stat.st_mtime_ns}".encode()
    return '"' + hashlib.sha256(key).hexdigest()[:24] + '"'


def accepts_gzip(header: str) -> bool:
    """Whether an Accept-Encoding value allows gzip: listed (or "*") with a q above 0."""
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        q = re.search(r"q\s*=\s*([0-9.]+)", params)
        try:
            return q is None or float(q.group(1)) > 0
        except ValueError:
            return False
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".png": "image/png"}
    protocol_version = "HTTP/1.1"

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith(".gz"):
            self.send_error(404, "File not found")
            return None
        packed = path + ".gz"
        wants_gzip = accepts_gzip(self.headers.get("Accept-Encoding", ""))
        body_path = packed if wants_gzip and os.path.isfile(packed) else path
        stat = os.stat(body_path)
        tag = entity_tag(body_path, stat)
        modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True)
        if self.not_modified(tag, int(stat.st_mtime)):
            self.send_response(304)
            self.common_headers(path, tag, modified, body_path != path)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        body = open(body_path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        self.common_headers(path, tag, modified, body_path != path)
        self.end_headers()
        return body

    def common_headers(self, path: str, tag: str, modified: str, gzipped: bool):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", LONG_LIFE if VERSIONED.search(path) else NO_LIFE)
        self.send_header("Vary", "Accept-Encoding")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")

    def not_modified(self, tag: str, mtime: int) -> bool:
        match = self.headers.get("If-None-Match")
        if match is not None:  # when both are sent, the entity tag decides
            return tag in [t.strip().removeprefix("W/") for t in match.split(",")] or match.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError):
            return False  # a date we cannot read: send the file
        return when is not None and mtime <= when.timestamp()

    def log_message(self, format, *args):  # quiet: one line per request would drown the test output
        if os.environ.get("VELMORA_SERVE_LOG"):
            sys.stderr.write(f"serve: {self.command} {self.path} {args[1] if len(args) > 1 else ''}\n")
            sys.stderr.flush()


def main() -> int:
    if len(sys.argv) not in (2, 3) or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print("usage: serve.py SITE_DIR [PORT]   (SITE_DIR: the folder with index.html; make web builds it)",
              file=sys.stderr)
        return 2
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8765
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    print(f"Serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
