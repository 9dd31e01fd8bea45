#pragma once

// VLC's plug-in headers, as every file of the module includes them: the
// module's name first (VLC's headers name the module by it).
#ifndef MODULE_STRING
#define MODULE_STRING "quor"
#endif

#include <vlc_common.h>

#include <vlc_input.h>
#include <vlc_input_item.h>
#include <vlc_es.h>
#include <vlc_meta.h>
#include <vlc_url.h>
#include <vlc_vout.h>
#include <vlc_playlist.h>
#include <vlc_interface.h>
#include <vlc_actions.h>
#include <vlc_variables.h>
