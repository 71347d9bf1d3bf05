"""The 53 message and status texts (arlanguage0 to arlanguage52), English and German.

Each entry notes where the program shows it and how it is joined with other text,
because blanks at the start or end of some entries are part of that joining.
"""

MESSAGES = {
    # Updater status line
    0: ("Checking for a new version...", "Suche nach einer neuen Version..."),
    1: ("Download complete", "Download abgeschlossen"),  # + " (file)" for data files
    2: ("No updates available", "Keine Aktualisierungen verfügbar"),
    3: ("A new version is available", "Eine neue Version ist verfügbar"),  # + " (0.97)"
    4: ("Version information received", "Versionsinformationen empfangen"),
    5: ("Requesting the mirror list...", "Spiegelserver-Liste wird abgerufen..."),
    # Updater ": " + status code; progress window after an HTTP failure; text of the
    # upload-failure message.
    6: ("Connection error", "Verbindungsfehler"),
    7: ("Ready. Press \"Check Version\" to look for updates.",
        "Bereit. \"Version prüfen\" sucht nach Aktualisierungen."),
    8: ("Mirror list received", "Spiegelserver-Liste empfangen"),
    9: ("Choosing a mirror...", "Spiegelserver wird ausgewählt..."),
    # arlanguage10 + version + arlanguage11 + mirror name + "..."
    10: ("Downloading Kelmora ", "Lade Kelmora "),
    11: (" from ", " herunter von "),
    12: ("The new version could not be downloaded, or its signature is not valid",
         "Die neue Version konnte nicht geladen werden, oder ihre Signatur ist ungültig"),
    # Name of the player-data request (progress status and conversion-error titles)
    13: ("player data", "Spielerdaten"),
    14: ("Please enter a nickname or PID.", "Bitte gib einen Nickname oder eine PID ein."),
    # Rejected answer (kinds 0, 1, 5, 6, 7, 8); also the caption of the upload-failure message
    15: ("Request failed", "Anfrage fehlgeschlagen"),
    # Rejected answer of kinds 2, 3 and 9; also the message of a search without result
    16: ("Player not found", "Spieler nicht gefunden"),
    17: ("Reading data...", "Daten werden gelesen..."),
    # Followed by "..." or by " (" + request name + ")..."
    18: ("Requesting data", "Daten werden angefordert"),
    19: ("No rank data received", "Keine Rangdaten empfangen"),
    # FTP upload in the status bar
    20: ("Upload complete", "Upload abgeschlossen"),  # + " (date and time)"
    21: ("Upload started", "Upload gestartet"),
    22: ("Uploading:", "Lade hoch:"),  # + " 45%"
    23: ("Please wait...", "Bitte warten..."),  # no user
    # Status bar after an export; the date follows directly, hence the closing blank
    24: ("Exported on ", "Exportiert am "),
    25: ("Updated language or data files are available",
         "Neue Sprach- oder Datendateien sind verfügbar"),
    26: ("All files have been updated", "Alle Dateien wurden aktualisiert"),
    27: ("Downloading", "Lade herunter:"),  # + " " + file name
    # Unit word after "figure / needed" of a points requirement
    28: ("points", "Punkte"),
    # Rank progress hints: "29 (points left)", "30 done / span", "31 requirement"
    29: ("Points to the next rank:", "Punkte bis zum nächsten Rang:"),
    30: ("Progress in this rank:", "Fortschritt in diesem Rang:"),
    31: ("Required:", "Erforderlich:"),
    # Second word of every conversion-error title: "[player data error] ..."
    32: ("error", "Fehler"),
    33: ("nickname search", "Nickname-Suche"),
    34: ("Awarded on:", "Verliehen am:"),
    35: ("unlocks", "Freischaltungen"),
    36: ("Top Ten", "Top Ten"),
    37: ("Kelmora", "Kelmora"),  # no user
    38: ("Online", "Online"),
    39: ("Offline", "Offline"),
    # Followed by " (bareqs.csv)" and the like
    40: ("An award requirement file holds too few entries.\\nPlease update it with the updater",
         "Eine Datei mit Auszeichnungs-Voraussetzungen enthält zu wenige Einträge.\\n"
         "Bitte aktualisiere sie mit dem Updater"),
    41: ("leaderboard", "Rangliste"),
    # Headings of the badge lists; followed by " (4/9):" and " (5):"
    42: ("Badges held", "Erhaltene Abzeichen"),
    43: ("Badges missing", "Fehlende Abzeichen"),
    # Unit word for kills; also the kills column of the combat Top Ten
    44: ("Kills", "Kills"),
    45: ("wins", "Siege"),
    46: ("deployments", "Einsätze"),
    47: ("awards", "Auszeichnungen"),
    48: ("map statistics", "Kartenstatistik"),
    # Score column of the Top Ten except the combat list
    49: ("Score", "Punkte"),
    50: ("Please enter a nickname or a part of one to search for. A PID cannot be searched.",
         "Bitte gib einen Nickname oder einen Teil davon ein. Nach einer PID kann nicht gesucht werden."),
    51: ("Loading...", "Lädt..."),
    # Body of every conversion-error message; "\n" is a line break
    52: ("The received data could not be read.\\nThe statistics service may have sent incomplete data.",
         "Die empfangenen Daten konnten nicht gelesen werden.\\n"
         "Der Statistikdienst hat möglicherweise unvollständige Daten gesendet."),
}

assert sorted(MESSAGES) == list(range(53))

# Named texts: what the program builds while it runs beyond the numbered messages (career
# history, player comparison). %1, %2 ... are filled by the program; a translation may move
# them but must keep every one the English text has, or the program keeps the English text.
# The English texts are the program's own built-in ones, in the same order.
NAMED = [
    # History window, line above the list: no player yet / player and number of stored lookups
    ("txHistoryNoPlayer", ("No player looked up yet", "Noch kein Spieler abgefragt")),
    ("txHistoryLookupsOne", ("%1: %2 stored lookup", "%1: %2 gespeicherte Abfrage")),
    ("txHistoryLookupsMany", ("%1: %2 stored lookups", "%1: %2 gespeicherte Abfragen")),
    # History window, hours-per-week chart when no time was played between two lookups
    ("txHistoryNoPlaytime", ("No time played between stored lookups in this period",
                             "Keine Spielzeit zwischen gespeicherten Abfragen in diesem Zeitraum")),
    # Mark of a stored state (nickname line, status bar, export page and file); %1 the date
    ("txStoredMark", ("stored %1", "Stand vom %1")),
    # Status-bar button offered after a failed lookup; %1 the date of the stored state
    ("txShowStored", ("Show stored %1", "Stand vom %1 anzeigen")),
    ("txStoredUnreadable", ("The stored lookup could not be read: %1",
                            "Die gespeicherte Abfrage konnte nicht gelesen werden: %1")),
    ("txHistoryNotSaved", ("History not saved: %1", "Verlauf nicht gespeichert: %1")),
    ("txHistoryNotOpen", ("%1 is not open", "%1 ist nicht geöffnet")),
    ("txHistorySetAside", ("The history file %1 was damaged; it was renamed to %2 and a new one created.",
                           "Die Verlaufsdatei %1 war beschädigt; sie wurde in %2 umbenannt und eine neue "
                           "angelegt.")),
    # Options, Saved Data tab: after "Clear History", by "Clear Stored Lookups", and its failure
    ("txClearStoredAlso", ("Also delete every stored lookup of the career history?",
                           "Auch alle gespeicherten Abfragen des Karriereverlaufs löschen?")),
    ("txClearStoredAsk", ("Delete every stored lookup of the career history?",
                          "Alle gespeicherten Abfragen des Karriereverlaufs löschen?")),
    ("txClearStoredFailed", ("The stored lookups could not be deleted: %1",
                             "Die gespeicherten Abfragen konnten nicht gelöscht werden: %1")),
    # Compare window: status line, the rank row, why a side failed, a side compared as stored
    ("txComparing", ("Comparing %1 and %2 ...", "Vergleiche %1 und %2 ...")),
    ("txCompareRank", ("Rank", "Rang")),
    ("txCompareNoInput", ("no nickname or PID given", "kein Nickname und keine PID angegeben")),
    ("txCompareNotStored", ("no stored lookups of %1", "keine gespeicherten Abfragen von %1")),
    ("txCompareRejected", ("answer rejected: %1", "Antwort abgelehnt: %1")),
    ("txCompareIncomplete", ("lookup did not complete", "Abfrage nicht abgeschlossen")),
    ("txCompareTimeout", ("no complete answer within %1 s", "keine vollständige Antwort innerhalb von %1 s")),
    ("txCompareFellBack", ("%1: %2; compared with %3", "%1: %2; verglichen mit %3")),
    # Options: a field refused on Apply (after the field's caption and ": ")
    ("txOptionsNeedSeconds", ('a whole number of seconds from %1 to %2 is needed.',
                             'eine ganze Zahl von Sekunden von %1 bis %2 wird benötigt.')),
    ("txOptionsNeedMinutes", ('a whole number of minutes, %1 or more, is needed.',
                             'eine ganze Zahl von Minuten, %1 oder mehr, wird benötigt.')),
    ("txOptionsNeedPort", ('a port is a whole number from 1 to 65535, or empty.',
                          'ein Port ist eine ganze Zahl von 1 bis 65535 oder leer.')),
    ("txOptionsNeedServiceAddress", ('the custom address must start with http:// or https:// and name a host.',
                                    'die eigene Adresse muss mit http:// oder https:// beginnen und einen Host nennen.')),
    ("txOptionsNeedProxyHost", ('a proxy host is needed while proxy support is on.',
                               'bei eingeschalteter Proxy-Unterstützung wird ein Proxy-Host benötigt.')),
    ("txOptionsNeedProxyPort", ('a proxy port is needed while proxy support is on.',
                               'bei eingeschalteter Proxy-Unterstützung wird ein Proxy-Port benötigt.')),
    # Stored proxy settings that cannot be used, said once at start; %1 the stored port
    ("txProxyPortUnusable", ('The proxy is not used: [Proxy Settings] Port in Settings.ini is "%1", not a port number from 1 to 65535. Set it under Options, Connection.',
                            'Der Proxy wird nicht verwendet: [Proxy Settings] Port in Settings.ini ist „%1“, keine Portnummer von 1 bis 65535. Bitte unter Optionen, Verbindung einstellen.')),
    ("txProxyHostUnusable", ('The proxy is not used: [Proxy Settings] Host in Settings.ini is empty. Set it under Options, Connection.',
                            'Der Proxy wird nicht verwendet: [Proxy Settings] Host in Settings.ini ist leer. Bitte unter Optionen, Verbindung einstellen.')),
    ("txProxyPasswordUnusable", ('The proxy is not used: [Proxy Settings] Password in Settings.ini cannot be read. Enter it again under Options, Connection.',
                                'Der Proxy wird nicht verwendet: [Proxy Settings] Password in Settings.ini ist nicht lesbar. Bitte unter Optionen, Verbindung neu eingeben.')),
    # An error no handler expected; the program goes on. %1 what failed
    ("txUnexpectedFailure", ('Kelmora met an unexpected error and carried on: %1',
                            'Kelmora ist auf einen unerwarteten Fehler gestoßen und läuft weiter: %1')),
    # The donation and language-file links when no update site is configured
    ("txNoDonationPage", ("No donation page is configured. Kelmora finds it on its update site; set "
                          "UpdateBaseUrl in the section [Services] of Settings.ini.",
                          "Es ist keine Spendenseite eingerichtet. Kelmora findet sie auf seiner Update-Seite; "
                          "tragen Sie UpdateBaseUrl im Abschnitt [Services] der Settings.ini ein.")),
    ("txNoLanguagePage", ("No page of language files is configured. Kelmora finds it on its update site; set "
                          "UpdateBaseUrl in the section [Services] of Settings.ini.",
                          "Es ist keine Seite mit Sprachdateien eingerichtet. Kelmora findet sie auf seiner "
                          "Update-Seite; tragen Sie UpdateBaseUrl im Abschnitt [Services] der Settings.ini ein.")),
    # Progress window after the server answered with an error status; %1 the status
    ("txHttpError", ("HTTP error %1", "HTTP-Fehler %1")),
    # Locale of month and weekday names on the history charts' time axes
    ("txDateLocale", ("en", "de")),
    # FTP upload failures: what failed, naming the server (%1) and the folder or file
    ("txFtpNoHost", ("No FTP server is entered. Enter one in the options under FTP Settings.",
                   "Es ist kein FTP-Server eingetragen. Bitte trage in den Optionen unter FTP-Einstellungen einen ein.")),
    ("txFtpHostUnusable", ('"%1" is not a usable FTP server name. Check the FTP settings.',
                         '"%1" ist kein verwendbarer FTP-Servername. Bitte prüfe die FTP-Einstellungen.')),
    ("txFtpHostNotFound", ("The FTP server %1 was not found. Check the server name in the FTP settings.",
                         "Der FTP-Server %1 wurde nicht gefunden. Bitte prüfe den Servernamen in den FTP-Einstellungen.")),
    ("txFtpUnreachable", ("The FTP server %1 cannot be reached at port %2. It may be down, or the port may be wrong.",
                        "Der FTP-Server %1 ist über Port %2 nicht erreichbar. Vielleicht ist er nicht in Betrieb, oder der Port stimmt nicht.")),
    ("txFtpTimedOut", ("The FTP server %1 did not answer within %2 seconds.",
                     "Der FTP-Server %1 hat nicht innerhalb von %2 Sekunden geantwortet.")),
    ("txFtpLoginRefused", ('The FTP server %1 refused the login of the user "%2". Check the user name and the password.',
                         'Der FTP-Server %1 hat die Anmeldung des Benutzers "%2" abgelehnt. Bitte prüfe Benutzernamen und Passwort.')),
    ("txFtpFolderNotMade", ("The folder %2 could not be made on the FTP server %1. The user may not be allowed to make folders there.",
                          "Der Ordner %2 konnte auf dem FTP-Server %1 nicht angelegt werden. Vielleicht darf der Benutzer dort keine Ordner anlegen.")),
    ("txFtpFileRefused", ("The FTP server %1 refused to store %2 in the folder %3.",
                        "Der FTP-Server %1 hat das Speichern von %2 im Ordner %3 abgelehnt.")),
    ("txFtpNoTls", ("The FTP server %1 does not offer TLS, which the FTP settings require.",
                  "Der FTP-Server %1 bietet kein TLS an, das die FTP-Einstellungen verlangen.")),
    ("txFtpTlsFailed", ("The secure connection to the FTP server %1 failed: its certificate could not be checked.",
                      "Die sichere Verbindung zum FTP-Server %1 ist fehlgeschlagen: sein Zertifikat konnte nicht geprüft werden.")),
    ("txFtpLocalUnreadable", ("The file %1 could not be read for the upload.",
                            "Die Datei %1 konnte zum Hochladen nicht gelesen werden.")),
    ("txFtpBadName", ('The FTP folder "%1" or the file name "%2" cannot be used.',
                    'Der FTP-Ordner "%1" oder der Dateiname "%2" ist nicht verwendbar.')),
    ("txFtpFailed", ("The upload to the FTP server %1 failed.",
                   "Das Hochladen zum FTP-Server %1 ist fehlgeschlagen.")),
    ("txFtpBadPort", ('The FTP port "%1" (FTP Settings, Port) is not a whole number from 1 to 65535.',
                    'Der FTP-Port "%1" (FTP-Einstellungen, Port) ist keine ganze Zahl von 1 bis 65535.')),
    ("txFtpBusy", ("An upload is still under way; try again when it has finished.",
                 "Es läuft noch ein Hochladen; bitte versuche es erneut, wenn es fertig ist.")),
    # Status bar after an export: the file and its folder, a click opens the folder
    ("txExportedFile", ("%1 in %2", "%1 in %2")),
    ("txOpenExportFolder", ("Open the folder %1", "Ordner %1 öffnen")),
    # Leaderboards window: page line, count, status and failures
    ('txLbPage', ('Page %1 of %2', 'Seite %1 von %2')),
    ('txLbPlayers', ('%1 players', '%1 Spieler')),
    ('txLbLoading', ('Loading ...', 'Lade ...')),
    ('txLbEmpty', ('No players in this list', 'Keine Spieler in dieser Liste')),
    ('txLbRequestFailed', ('The leaderboard could not be fetched: %1', 'Die Rangliste konnte nicht abgerufen werden: %1')),
    ('txLbRejected', ('The service refused the leaderboard: %1', 'Der Dienst hat die Rangliste verweigert: %1')),
    ('txLbUnreadable', ('The leaderboard could not be read: %1', 'Die Rangliste konnte nicht gelesen werden: %1')),
    ('txLbPlayerNotFound', ('No player %1 found', 'Kein Spieler %1 gefunden')),
    ('txLbNotInList', ('%1 is not in this list', '%1 ist nicht in dieser Liste')),
    ('txLbNoOwnPlayer', ('Look a player up first: "Find me" finds the player shown in the main window.', 'Frage zuerst einen Spieler ab: "Mich finden" sucht den Spieler, den das Hauptfenster zeigt.')),
    # The signature image: its figure labels, its last line (service, lookup date), the status line
    ("txBannerScore", ("Score", "Punkte")),
    ("txBannerKillDeath", ("K/D", "K/T")),
    ("txBannerScorePerMinute", ("Score/min", "Punkte/Min.")),
    ("txBannerAccuracy", ("Accuracy", "Treffsicherheit")),
    ("txBannerTime", ("Time played", "Spielzeit")),
    ("txBannerWinsLosses", ("Won/Lost", "Siege/Niederl.")),
    ("txBannerFooter", ("%1, %2", "%1, %2")),
    ("txBannerWritten", ("Signature image written: %1", "Signaturbild geschrieben: %1")),
    # The friends' watch: the notification (title, text, actions), its failure in the status bar,
    # the tray's tooltip heading and menu entries
    ("txFriendOnlineTitle", ("%1 is playing", "%1 spielt gerade")),
    ("txFriendOnlineBody", ("on %1, map %2", "auf %1, Karte %2")),
    ("txNotifyJoin", ("Join", "Beitreten")),
    ("txNotifyServerInfo", ("Server info", "Serverinfo")),
    ("txWatchFailing", ("The friends' online status could not be read; the watch tries again in %1 minutes.",
                        "Der Online-Status der Freunde konnte nicht gelesen werden; die Beobachtung versucht es in %1 Minuten wieder.")),
    ("txTrayFriendsOnline", ("Friends online:", "Freunde online:")),
    ("txTrayJoinFriend", ("Join %1 on %2", "Zu %1 auf %2")),
    # Every statistics service: a failed service in the search window, the service of a lookup
    # and the other services with the nickname beside the heading, the options' service list
    ("txSearchServiceFailed", ("%1 failed: %2", "%1 fehlgeschlagen: %2")),
    ("txSearchServiceGarbage", ("%1 answered something that is no search answer.",
                                "%1 hat etwas geantwortet, das keine Suchantwort ist.")),
    ("txLookupOnService", ("on %1", "bei %1")),
    ("txAlsoOnServices", ("also on %1", "auch bei %1")),
    ("txServiceNameEmpty", ("A service in the list needs a name.", "Ein Dienst in der Liste braucht einen Namen.")),
    ("txServiceNameTaken", ("The list already holds a service named %1.",
                            "Die Liste enthält schon einen Dienst namens %1.")),
    ("txServiceAddressUnusable", ("The address of %1 must start with http:// or https:// and name a host.",
                                  "Die Adresse von %1 muss mit http:// oder https:// beginnen und einen Host nennen.")),
    ("txServiceListFull", ("The list holds at most %1 services.", "Die Liste fasst höchstens %1 Dienste.")),
    # Locale of dates: the detail tables, award dates and the history charts' time axes
    # The language's own name, by which the options dialog lists the file
    ("txLanguageName", ("English", "Deutsch")),
]
