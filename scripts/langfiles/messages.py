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
