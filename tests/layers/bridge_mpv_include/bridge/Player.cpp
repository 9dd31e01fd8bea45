/*
 * Includes the mpv client header and defines a play() that does nothing.
 */
#include <mpv/client.h>

void play() {}
