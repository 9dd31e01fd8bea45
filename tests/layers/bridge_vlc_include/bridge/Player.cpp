/*
 * Includes a VLC header and defines a play() that does nothing.
 */
#include <vlc_common.h>

void play() {}
