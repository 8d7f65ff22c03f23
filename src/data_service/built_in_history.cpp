#include "core/ansi_text.h"
#include "update_check.h"

#include <array>

namespace rav {
namespace {

// Newest first; each entry is its heading line followed by its change lines. The data server
// serves the same entries (data/server/history.txt), so both show the same history.
constexpr std::array<std::string_view, 29> HistoryEntries = {
    "v2.6.1 (22.10.2020)\n"
    "- Korrektur der Anzeige der letzten Spielbegegnung bei der RL Südwest",
    "v2.6.0 (22.10.2020)\n"
    "- Neue Saison 2020 / 2021\n"
    "- Aufsplittung Regionalliga Nord in Nord und Süd",
    "v2.5.0 (10.08.2019)\n"
    "- Neue Saison 2019 / 2020",
    "v2.4.1 (02.11.2018)\n"
    "- Korrektur der Tordifferenz bei nachträglich eingetragenen Ergebnissen\n"
    "- Schnellere Berechnung der Tabelle im Statistikfenster",
    "v2.4.0 (05.08.2018)\n"
    "- Neue Saison 2018 / 2019\n"
    "- Proxy-Anmeldung mit Benutzername und Kennwort",
    "v2.3.2 (14.03.2018)\n"
    "- Korrektur beim Drucken der Tabelle auf manchen Druckern",
    "v2.3.1 (20.09.2017)\n"
    "- Korrektur der Anzeige verlegter Spiele\n"
    "- Kleinere Verbesserungen der Hilfetexte",
    "v2.3.0 (28.07.2017)\n"
    "- Neue Saison 2017 / 2018\n"
    "- HTML-Export von Tabelle und Spieltag überarbeitet",
    "v2.2.0 (01.08.2016)\n"
    "- Neue Saison 2016 / 2017\n"
    "- Einstellbare Wartezeit für die Verbindung zum Server",
    "v2.1.1 (12.10.2015)\n"
    "- Korrektur der Platzierungsgrafik im Statistikfenster",
    "v2.1.0 (08.08.2015)\n"
    "- Neue Saison 2015 / 2016\n"
    "- Export und Import der Daten in eine Datei",
    "v2.0.2 (17.02.2015)\n"
    "- Korrektur beim Laden der gespeicherten Daten nach einem Abbruch",
    "v2.0.1 (30.08.2014)\n"
    "- Korrektur der Farben der Tabellenzonen in der 3. Liga",
    "v2.0.0 (04.08.2014)\n"
    "- Neue Saison 2014 / 2015\n"
    "- Neu gestaltete Oberfläche mit ausklappbarem Spieltagsmenü\n"
    "- Vereinswappen in der Tabelle",
    "v1.9.0 (02.08.2013)\n"
    "- Neue Saison 2013 / 2014\n"
    "- Statistikfenster mit dem Tabellenverlauf einer Mannschaft",
    "v1.8.1 (15.11.2012)\n"
    "- Korrektur der Anzeige bei Spielen ohne Anstoßzeit",
    "v1.8.0 (03.08.2012)\n"
    "- Neue Saison 2012 / 2013\n"
    "- Neue Regionalligen Nord, Nordost, West und Südwest",
    "v1.7.0 (29.07.2011)\n"
    "- Neue Saison 2011 / 2012\n"
    "- Ergebnisse können selbst eingetragen werden",
    "v1.6.1 (21.01.2011)\n"
    "- Korrektur beim automatischen Laden der Daten beim Programmstart",
    "v1.6.0 (13.08.2010)\n"
    "- Neue Saison 2010 / 2011\n"
    "- Suche nach neuen Programmversionen",
    "v1.5.2 (04.03.2010)\n"
    "- Korrektur der Sortierung bei Punkt- und Torgleichheit",
    "v1.5.1 (01.10.2009)\n"
    "- Unterstützung von Proxyservern",
    "v1.5.0 (31.07.2009)\n"
    "- Neue Saison 2009 / 2010\n"
    "- Anzeige der Tendenz seit dem letzten Spieltag",
    "v1.4.1 (10.12.2008)\n"
    "- Korrektur der Anzeige der Regionalliga West",
    "v1.4.0 (01.08.2008)\n"
    "- Neue Saison 2008 / 2009\n"
    "- Neu: 3. Liga und Regionalligen Nord, West und Süd",
    "v1.3.1 (19.02.2008)\n"
    "- Korrektur beim Drucken des Spieltags",
    "v1.3.0 (03.08.2007)\n"
    "- Neue Saison 2007 / 2008\n"
    "- Druck von Tabelle und Spieltag",
    "v1.2.1 (15.09.2006)\n"
    "- Kleinere Fehlerkorrekturen",
    "v1.2.0 (28.06.2006)\n"
    "- Neue Saison 2006 / 2007\n"
    "- Daten werden aus dem Internet geladen",
};

std::string BuildHistory() {
    std::string text;
    for (const std::string_view entry : HistoryEntries) {
        if (!text.empty()) {
            text += "\r\n\r\n";
        }
        for (const char c : entry) {
            if (c == '\n') {
                text += '\r';
            }
            text += c;
        }
    }
    return AnsiFromUtf8(text);
}

} // namespace

const std::string& BuiltInHistory() {
    static const std::string history = BuildHistory();
    return history;
}

} // namespace rav
