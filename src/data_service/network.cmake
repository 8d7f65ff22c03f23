add_library(rav_data_service STATIC
    built_in_history.cpp
    endpoints.cpp
    http_client.cpp
    league_download.cpp
    update_check.cpp
    user_agent.cpp)
target_link_libraries(rav_data_service PUBLIC rav_data_format rav_settings Qt6::Network
    PRIVATE rav_options)

# Addresses from the build configuration; see the cache variables in the top-level CMakeLists.
target_compile_definitions(rav_data_service PRIVATE
    RAV_BUILT_IN_DATA_SERVER="${RAV_DATA_SERVER}"
    RAV_BUILT_IN_HOMEPAGE_URL="${RAV_HOMEPAGE_URL}"
    RAV_BUILT_IN_SUPPORT_MAIL="${RAV_SUPPORT_MAIL}"
    RAV_BUILT_IN_FANCLUB_URL="${RAV_FANCLUB_URL}"
    RAV_BUILT_IN_DONATION_URL="${RAV_DONATION_URL}")
