add_library(rav_data_format STATIC
    league_cache.cpp
    league_data_text.cpp)
target_link_libraries(rav_data_format PUBLIC rav_core rav_settings PRIVATE rav_options)
