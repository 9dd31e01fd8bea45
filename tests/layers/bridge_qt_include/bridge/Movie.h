/*
 * Describes a movie by its title alone, kept as a Qt string.
 */
#pragma once

#include <QString>

struct Movie {
    QString title;
};
