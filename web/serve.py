#!/usr/bin/env python3
"""Serves the web build's page on this machine, with the headers its threads need.

    web/serve.py [DIR] [--port 8080] [--host 127.0.0.1]

The game's threads run on shared memory, which browsers give only to a cross-origin isolated page:
every answer carries Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy:
require-corp. Only the page's own files are served (index.html, .js, .wasm, .data).
"""
import argparse
import functools
import http.server
import os
import sys

PAGE_FILES = {"index.html", "index.js", "index.wasm", "index.worker.js", "index.data"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        if name not in PAGE_FILES:
            self.send_error(404, "Not part of the page")
            return None
        return super().send_head()

    def log_message(self, fmt, *args):
        if os.environ.get("WS_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", nargs="?", default="build/web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve: no page in {args.dir}: run make web first")
    handler = functools.partial(PageHandler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        print(f"Serving {args.dir} at http://{args.host}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
