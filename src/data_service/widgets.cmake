# The update and history windows (part of rav_widgets).
target_sources(rav_widgets PRIVATE frm_history.cpp frm_history.h frm_update.cpp frm_update.h)
