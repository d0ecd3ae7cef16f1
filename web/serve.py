#!/usr/bin/env python3
"""Serves the page folder on 127.0.0.1 as a static host should: each file's precompressed copy
(FILE.br, else FILE.gz, written by web/precompress.py) when the browser accepts that encoding,
with its Content-Encoding, the original file's type and `Vary: Accept-Encoding`; the file itself
otherwise.

    python3 web/serve.py PORT FOLDER
"""

import email.utils
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) == 0:
                    continue
            except ValueError:
                continue
        if name:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json",
                      ".otf": "font/otf"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            # A copy older than its file (to the second: copies keep their file's time) is stale.
            if encoding in allowed and os.path.isfile(path + suffix) and os.path.isfile(path) and \
                    int(os.path.getmtime(path + suffix)) >= int(os.path.getmtime(path)):
                return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, copy, encoding):
        stat = os.stat(copy)
        # A copy unchanged since the browser's is answered with 304, as the plain files are.
        since = self.headers.get("If-Modified-Since")
        if since and self.not_modified(since, stat.st_mtime):
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        f = open(copy, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    @staticmethod
    def not_modified(since, mtime):
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError):
            return False
        return when is not None and int(mtime) <= when.timestamp()

    def end_headers(self):
        # Every answer is checked again before use (a 304 when unchanged), so a new build is
        # never mixed with a cached old one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: serve.py PORT FOLDER")
    port, folder = int(argv[1]), argv[2]
    handler = lambda *args, **kwargs: Handler(*args, directory=folder, **kwargs)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main(sys.argv)
