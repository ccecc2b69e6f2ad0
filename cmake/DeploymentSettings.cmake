# Settings fixed per deployment at build time; there is no configuration file.
# The defaults are placeholders of the right form, good for the embedded backend.
set(CORVANE_CLOUD_API_KEY "AIzaSyA0000000000000000000000000000000" CACHE STRING "Cloud web API key")
set(CORVANE_CLOUD_APP_ID "1:000000000000:web:0000000000000000000000" CACHE STRING "Cloud app id")
set(CORVANE_CLOUD_MESSAGING_SENDER_ID "000000000000" CACHE STRING "Cloud messaging sender id")
set(CORVANE_CLOUD_PROJECT_ID "corvane-local" CACHE STRING "Cloud project id")
set(CORVANE_CLOUD_AUTH_DOMAIN "corvane-local.firebaseapp.com" CACHE STRING "Cloud authentication domain")
set(CORVANE_CLOUD_STORAGE_BUCKET "corvane-local.appspot.com" CACHE STRING "Cloud storage bucket")
set(CORVANE_GOOGLE_CLIENT_ID "000000000000-corvane.apps.googleusercontent.com" CACHE STRING "Google OAuth client id")
set(CORVANE_GOOGLE_CLIENT_SECRET "" CACHE STRING "Google OAuth client secret of a desktop client, sent with the code exchange when set")
set(CORVANE_OAUTH_PROVIDER_HOST "https://accounts.google.com" CACHE STRING "Identity provider (scheme and host) of the Google sign-in")
set(CORVANE_OAUTH_TOKEN_URL "https://oauth2.googleapis.com/token" CACHE STRING "Token endpoint where the Google sign-in exchanges its code")
set(CORVANE_OAUTH_KEYS_URL "https://www.googleapis.com/oauth2/v3/certs" CACHE STRING "Published signing keys of the identity provider")
set(CORVANE_WEBSITE_URL "https://corvane.example" CACHE STRING "Product web site shown by the update notice")
set(CORVANE_COMPANY_NAME "Corvane" CACHE STRING "CompanyName of the Windows version resource")
set(CORVANE_LEGAL_COPYRIGHT "Copyright (C) 2026 Corvane" CACHE STRING
    "LegalCopyright of the Windows version resource")
# embedded: this machine's own store and accounts; cloud: the project that the six cloud options
# name, through the services' public APIs.
set(CORVANE_CLOUD_BACKEND "embedded" CACHE STRING "Which backend serves the cloud interfaces")
set_property(CACHE CORVANE_CLOUD_BACKEND PROPERTY STRINGS embedded cloud)
if(NOT CORVANE_CLOUD_BACKEND MATCHES "^(embedded|cloud)$")
  message(FATAL_ERROR "CORVANE_CLOUD_BACKEND must be embedded or cloud, not ${CORVANE_CLOUD_BACKEND}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/DeploymentSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/corvane/DeploymentSettings.h @ONLY)
add_library(deployment_settings INTERFACE)
target_include_directories(deployment_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
