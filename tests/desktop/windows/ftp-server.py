"""A small FTP server on the loopback address for the network mount test.

    python3 ftp-server.py ROOT PUBLIC USER PASSWORD

USER logs in with PASSWORD and sees ROOT; anonymous logins see PUBLIC;
both may only read. The server takes a free port, prints it on its first
line and serves until it is terminated or its standard input closes (the
test that started it has gone).
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


def main():
    root, public, user, password = sys.argv[1:5]
    config_logging(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    authorizer.add_anonymous(public, perm="elr")
    # A refused login is answered at once, not after the usual pause.
    handler = type("Handler", (FTPHandler,), {"authorizer": authorizer, "auth_failed_timeout": 0})
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)

    def end_with_the_test():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=end_with_the_test, daemon=True).start()
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
