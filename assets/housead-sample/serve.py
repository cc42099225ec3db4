#!/usr/bin/env python3
"""Serves the sample house-ad catalogue and its pictures on 127.0.0.1, for trying the game's
house ads without the maker's server:

    python3 assets/housead-sample/serve.py --port 8765 [--seconds S]

then set "house_ad_server": "http://127.0.0.1:8765" in the game's settings file. The catalogue
(tombvale/info.php) names its pictures as "{{server}}/..."; the server writes its own address
there as it serves it. --port 0 picks a free port. The first line printed is the address
served; after S seconds (if given) the server stops by itself.
"""
import argparse
import functools
import http.server
import os
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = "/tombvale/info.php"


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.split("?", 1)[0] != CATALOGUE:
            return super().do_GET()
        with open(os.path.join(HERE, "tombvale", "info.php"), encoding="utf-8") as f:
            body = f.read().replace("{{server}}", self.server.address).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        sys.stderr.write("serve.py: " + (format % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, required=True, help="port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--seconds", type=float, help="stop after this many seconds")
    args = parser.parse_args()

    handler = functools.partial(Handler, directory=HERE)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    server.address = "http://127.0.0.1:%d" % server.server_address[1]
    print(server.address, flush=True)
    if args.seconds is not None:
        threading.Timer(args.seconds, server.shutdown).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
