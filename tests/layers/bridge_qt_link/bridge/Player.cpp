/*
 * Defines a play() with an empty body under its bridge header.
 */
#include "bridge/Player.h"

void play() {}
