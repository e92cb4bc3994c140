# Local profile, for `make run` and the tests on a developer's machine. The main window opens
# this machine's service over HTTPS at the development origin, so the page gets host commands
# exactly as the permission table grants that origin. `scripts/setup` makes the self-signed
# certificate (scripts/dev-certificate) and the host trusts exactly it, for that host name only;
# every *.localhost name resolves to loopback through libnss-myhostname.
set(QUORVIA_SERVICE_ORIGIN "https://app.quorvia.localhost:3000" CACHE STRING
    "Public origin of the service; updates are fetched from it")
set(QUORVIA_DEV_ORIGIN "https://dev.quorvia.localhost:3000" CACHE STRING
    "Origin of the development service; pages from it get host commands")
option(QUORVIA_OPEN_DEV_ORIGIN "The main window opens the development origin" ON)
set(QUORVIA_DEV_CERTIFICATE "${PROJECT_SOURCE_DIR}/var/tls/dev-certificate.pem" CACHE FILEPATH
    "PEM certificate trusted for the development origin's host only")
set(QUORVIA_BUNDLE_IDENTIFIER "com.quorvia.desktop" CACHE STRING "Reverse-DNS identifier")
set(QUORVIA_UPDATER_PUBKEY "" CACHE STRING
    "Update-signing minisign public key (Base64 of the key file); empty disables updates")
