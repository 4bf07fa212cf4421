#!/usr/bin/env python3
"""A small web server for the tests of the online services.

    webstub.py LOG SCRIPT

Listens on 127.0.0.1 at a free port and prints "webstub port N" once it
listens. Every request is appended to LOG as one line

    METHOD TARGET LENGTH COOKIE-HEX BODY-HEX

(the target as the client sent it, the body's length, the Cookie header
and the body in hexadecimal, "-" for an empty field), written before the
answer goes. SCRIPT (JSON, read again at each request) is a list of rules;
the first whose "path" equals the target (or, with "prefix": true, starts
it) answers:

    "status"    the status code (200)
    "body"      the body as text, or "hex" as hexadecimal, or "bytes": N
                for N bytes of a fixed pattern
    "cookies"   a list of "name=value" texts, each a Set-Cookie header
    "stall"     seconds to wait before the body
    "cut"       bytes of the body to send before the connection is closed
                (the length announced is the whole body's)

A target no rule answers gets a 404 with a short page.
"""
import json
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
PATTERN = bytes((i * 7 + i // 251) & 255 for i in range(1 << 16))


def pattern(n):
    whole, rest = divmod(n, len(PATTERN))
    for _ in range(whole):
        yield PATTERN
    if rest:
        yield PATTERN[:rest]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def rule(self):
        try:
            with open(self.server.script, encoding="utf-8") as f:
                rules = json.load(f)
        except (OSError, ValueError):
            rules = []
        for r in rules:
            p = r.get("path", "")
            if self.path == p or (r.get("prefix") and self.path.startswith(p)):
                return r
        return None

    def answer(self, body):
        cookie = self.headers.get("Cookie", "")
        line = "%s %s %d %s %s\n" % (self.command, self.path, len(body),
                                     cookie.encode().hex() or "-", body.hex() or "-")
        with LOCK, open(self.server.log, "a", encoding="utf-8") as f:
            f.write(line)
        r = self.rule()
        if r is None:
            page = b"<html><body>Not found</body></html>"
            self.send_response(404)
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            return
        if "bytes" in r:
            size = int(r["bytes"])
            chunks = pattern(size)
        else:
            data = bytes.fromhex(r["hex"]) if "hex" in r else r.get("body", "").encode("utf-8")
            size = len(data)
            chunks = iter([data])
        self.send_response(int(r.get("status", 200)))
        for c in r.get("cookies", []):
            self.send_header("Set-Cookie", c)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        self.wfile.flush()
        if r.get("stall"):
            time.sleep(float(r["stall"]))
        left = int(r["cut"]) if "cut" in r else None
        for chunk in chunks:
            if left is not None:
                chunk = chunk[:left]
                left -= len(chunk)
            self.wfile.write(chunk)
            if left == 0:
                break
        self.wfile.flush()

    def do_GET(self):
        self.answer(b"")

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0") or 0)
        self.answer(self.rfile.read(n) if n > 0 else b"")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    socketserver.TCPServer.allow_reuse_address = True
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.log, server.script = sys.argv[1], sys.argv[2]
    print("webstub port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
