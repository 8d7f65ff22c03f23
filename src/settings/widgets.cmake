# The options window (part of rav_widgets).
target_sources(rav_widgets PRIVATE frm_options.cpp frm_options.h)
