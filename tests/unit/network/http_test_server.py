#!/usr/bin/env python3
"""A small HTTP server for the network tests: serves the files of one folder on 127.0.0.1.

Usage: http_test_server.py FOLDER REQUEST_LOG
Binds a free port chosen by the system and prints "PORT <n>" on one line once it listens.
Every request line is appended to REQUEST_LOG ("GET /name?t=... ").

Paths:
  /PATH          the file FOLDER/PATH (GET and HEAD, with Content-Length); 404 when missing
  /drop/NAME     announces the full Content-Length, sends half the file, then closes the connection
  /stall/NAME    announces the full Content-Length, sends a few bytes, then sends nothing more
                 (a NAME ending in ".manifest" is always sent whole)
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse

FOLDER = sys.argv[1]
REQUEST_LOG = sys.argv[2]
LOG_LOCK = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def record(self):
        with LOG_LOCK, open(REQUEST_LOG, "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")

    def file_for(self, parts):
        if not parts or any(not part or part.startswith(".") for part in parts):
            return None
        path = os.path.join(FOLDER, *parts)
        return path if os.path.isfile(path) else None

    def answer(self, with_body):
        self.record()
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = path.lstrip("/").split("/")
        mode = parts.pop(0) if parts[0] in ("drop", "stall") else ""
        name = parts[-1] if parts else ""
        file = self.file_for(parts)
        if file is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(file, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if not with_body:
            return
        if name.endswith(".manifest"):
            mode = ""  # manifests always come whole, so that the bundle itself is what fails
        if mode == "drop":
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
        elif mode == "stall":
            self.wfile.write(data[:4])
            self.wfile.flush()
            time.sleep(60)
        else:
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up midway are part of the tests


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
