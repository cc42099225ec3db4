"""A static server on 127.0.0.1 for the web build, as a careful host would serve it: the
precompressed .br/.gz beside a file sent with Content-Encoding where the browser takes it,
byte ranges (206) of files sent as they are, so that a cut download resumes, and the types the
page needs. Used by browser_test.py and scripts/web/measure_load.py.
"""
import email.utils
import functools
import http.server
import os
import re
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    cache_control = "no-cache"

    def end_headers(self):
        self.send_header("Cache-Control", self.cache_control)
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class' name
        if len(args) > 1 and str(args[1]).startswith(("4", "5")):
            sys.stderr.write("server: %s\n" % (format % args))

    def do_GET(self):  # noqa: N802 - the base class' name
        self.serve(body=True)

    def do_HEAD(self):  # noqa: N802
        self.serve(body=False)

    def serve(self, body):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        modified = int(os.path.getmtime(path))
        since = self.headers.get("If-Modified-Since")
        if since and self.cache_control != "no-store":
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= modified:
                    self.send_response(304)
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        ext = os.path.splitext(path)[1]
        ctype = TYPES.get(ext, self.guess_type(path))
        accepted = self.headers.get("Accept-Encoding", "")
        wanted_range = self.headers.get("Range")
        encoding = None
        if not wanted_range:
            for name, suffix in (("br", ".br"), ("gzip", ".gz")):
                if re.search(r"\b%s\b" % name, accepted) and os.path.isfile(path + suffix):
                    path, encoding = path + suffix, name
                    break
        size = os.path.getsize(path)
        start, end, status = 0, size - 1, 200
        m = re.fullmatch(r"bytes=(\d+)-(\d*)", wanted_range or "")
        if m:
            start = int(m.group(1))
            end = min(int(m.group(2)) if m.group(2) else size - 1, size - 1)
            if start > end:
                self.send_response(416)
                self.send_header("Content-Range", "bytes */%d" % size)
                self.end_headers()
                return
            status = 206
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(end - start + 1))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        self.end_headers()
        if not body:
            return
        with open(path, "rb") as f:
            f.seek(start)
            left = end - start + 1
            try:
                while left > 0:
                    block = f.read(min(left, 1 << 16))
                    if not block:
                        break
                    self.wfile.write(block)
                    left -= len(block)
            except (BrokenPipeError, ConnectionResetError):
                pass


def start_server(directory, cache_control="no-cache"):
    handler = functools.partial(type("H", (Handler,), {"cache_control": cache_control}), directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    thread = threading.Thread(target=server.serve_forever, name="http", daemon=True)
    thread.start()
    return server, thread
