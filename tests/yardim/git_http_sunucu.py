#!/usr/bin/env python3
"""Smart HTTP for Git tests on 127.0.0.1: `git http-backend` as CGI behind basic auth.

Arguments: project root, user, password, the file each received Authorization is appended to.
Prints the chosen port on its first line, then serves until it is killed.
"""
import base64
import http.server
import os
import subprocess
import sys

KOK, KULLANICI, SIFRE, KAYIT = sys.argv[1:5]


class Isleyici(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def govde(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            parcalar = []
            while True:
                boy = int(self.rfile.readline().split(b";")[0].strip(), 16)
                if boy == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return b"".join(parcalar)
                parcalar.append(self.rfile.read(boy))
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length") or 0))

    def cevap(self, kod, basliklar, icerik):
        self.send_response(kod)
        for k, v in basliklar:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(icerik)))
        self.end_headers()
        self.wfile.write(icerik)

    def isle(self):
        icerik = self.govde()
        yetki = self.headers.get("Authorization")
        if yetki:
            with open(KAYIT, "a") as f:
                f.write(base64.b64decode(yetki.split(" ", 1)[1]).decode() + "\n")
        if not yetki or base64.b64decode(yetki.split(" ", 1)[1]).decode() != f"{KULLANICI}:{SIFRE}":
            return self.cevap(401, [("WWW-Authenticate", 'Basic realm="git"')], b"")
        yol, _, sorgu = self.path.partition("?")
        ortam = dict(os.environ, GIT_PROJECT_ROOT=KOK, GIT_HTTP_EXPORT_ALL="1", PATH_INFO=yol, QUERY_STRING=sorgu,
                     REQUEST_METHOD=self.command, CONTENT_TYPE=self.headers.get("Content-Type", ""),
                     CONTENT_LENGTH=str(len(icerik)), REMOTE_USER=KULLANICI, REMOTE_ADDR="127.0.0.1",
                     GATEWAY_INTERFACE="CGI/1.1")
        cikti = subprocess.run(["git", "http-backend"], input=icerik, env=ortam, capture_output=True).stdout
        bas, _, govde = cikti.partition(b"\r\n\r\n")
        if not _:
            bas, _, govde = cikti.partition(b"\n\n")
        kod, basliklar = 200, []
        for satir in bas.decode().splitlines():
            k, _, v = satir.partition(":")
            if k.lower() == "status":
                kod = int(v.split()[0])
            elif k:
                basliklar.append((k, v.strip()))
        self.cevap(kod, basliklar, govde)

    do_GET = isle
    do_POST = isle


sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
print(sunucu.server_address[1], flush=True)
sunucu.serve_forever()
