/*
 * Turns a folder into its one-letter code and back; the way back tries the coded folders other
 * than Year and falls to Year for everything else.
 */
#include "framework/dictionary/place_code.h"

namespace talvoro {

QString placeCode(Place place)
{
    switch (place) {
    case Place::Client: return "T";
    case Place::Year: return "A";
    case Place::Structure: return "S";
    case Place::System: return "R";
    case Place::Asset: return "E";
    default: return {};
    }
}

Place placeOfCode(const QString& code)
{
    for (const Place place : {Place::Client, Place::Structure, Place::System, Place::Asset})
        if (placeCode(place) == code)
            return place;
    return Place::Year;
}

} // namespace talvoro
