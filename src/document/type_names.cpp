/*
 * Maps a one-byte type code to the German name shown for it.
 */
#include "document/type_names.h"

namespace papyrin {

QString TypeName(uint8_t code) {
    // Indexed by code. Slots without a type hold "Ungültig", and some names stand under two codes,
    // such as "Konstruktion" at 40 and 50.
    static const char* const names[65] = {
        "Ungültig",    "Ungültig",   "Linie",        "Rechteck",    "Ellipse",      "Gruppe",
        "Ungültig",    "Bild",       "Text",         "Karo",        "Ungültig",     "Streckenzug",
        "Kurve",       "Punkt",      "Hilfslinie",   "Rechenhaus",  "Tabelle",      "Operator",
        "Zahlenmauer", "Dreieck",    "Zahlenleiter", "Pfeile",      "Blume",        "Kette",
        "Feld",        "Rad",        "Strecke",      "100-Feld",    "Baum",         "Zahlenstrahl",
        "Quader",      "Würfelzahl", "Uhr",          "Netz",        "Domino",       "Kreis",
        "Gerade (AB)", "Kreis(M,P)", "Schnittpunkt", "Pkt auf Obj", "Konstruktion", "Makro",
        "Objekt",      "Link",       "Mittelsenkr.", "Lot",         "Parallele",    "Winkelhalb.",
        "Schenkel",    "Formelfeld", "Konstruktion", "Formel-Box",  "Text-Box",     "Diagramm",
        "Film",        "Formel",     "Achse",        "Funktion",    "Schaubild",    "Beschriftung",
        "Schenkel",    "Winkel",     "Messung",      "Achse",       "Schaubild",
    };
    // Codes past the table give the same text as its invalid slots. The literals are decoded as
    // UTF-8 so that umlauts come out right.
    if (code >= 65) return QStringLiteral("Ungültig");
    return QString::fromUtf8(names[code]);
}

} // namespace papyrin
