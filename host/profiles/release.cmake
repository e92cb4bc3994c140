# Release profile: what users install. The release pipeline gives the service origin and the
# update-signing public key (-DQUORVIA_SERVICE_ORIGIN=... -DQUORVIA_UPDATER_PUBKEY=...); nothing
# here defaults them, so a release cannot ship pointing at a developer's machine or unsigned.
set(QUORVIA_SERVICE_ORIGIN "" CACHE STRING "Public origin of the service (https://app.<domain>)")
set(QUORVIA_UPDATER_PUBKEY "" CACHE STRING
    "Update-signing minisign public key (Base64 of the key file)")
if(NOT QUORVIA_SERVICE_ORIGIN MATCHES "^https://[^./:]+\\.[^/:]+\\.[^/:]+(:[0-9]+)?$")
  message(FATAL_ERROR "The release profile needs -DQUORVIA_SERVICE_ORIGIN=https://app.<domain>")
endif()
if(QUORVIA_UPDATER_PUBKEY STREQUAL "")
  message(FATAL_ERROR "The release profile needs -DQUORVIA_UPDATER_PUBKEY (the minisign key)")
endif()
# The makers' development servers sit on port 3000 of the "dev" sub-domain of the service domain.
string(REGEX REPLACE "^https://[^.]+\\.([^/:]+).*$" "https://dev.\\1:3000" release_dev_origin
                     "${QUORVIA_SERVICE_ORIGIN}")
set(QUORVIA_DEV_ORIGIN "${release_dev_origin}" CACHE STRING
    "Origin of the development server; pages from it get host commands")
option(QUORVIA_OPEN_DEV_ORIGIN "The main window opens the development origin" OFF)
set(QUORVIA_DEV_CERTIFICATE "" CACHE FILEPATH "No certificate beyond the system's is trusted")
set(QUORVIA_BUNDLE_IDENTIFIER "com.quorvia.desktop" CACHE STRING "Reverse-DNS identifier")
