"""Texts of the windows and their controls, English and German.

Only texts that the program shows as they are built into the windows are listed.
Texts that the program writes at run time (status lines, figures, version labels,
award names in the description panels, row captions of the tables that a lookup
rewrites) are left out on purpose: the language loader also runs while the program
is in use, and re-applying a design text there would overwrite what is shown.
"""

from .xmlout import Node
from . import catalogue as cat


def ctl(name, **attrs):
    return Node(name, attrs)


def columns(name, captions):
    """A list view whose column headers are set by index."""
    cols = Node("Columns", {}, [Node("Item", {"Index": str(i), "Caption": c})
                                for i, c in enumerate(captions) if c is not None])
    return Node(name, {}, [cols])


def list_items(name, values):
    """A combo box or radio group whose entries are replaced by index."""
    items = Node("Items", {}, [Node("Item", {"Index": str(i), "Value": v})
                               for i, v in enumerate(values)])
    return Node(name, {}, [items])


def row_captions(node, captions):
    """Adds the row captions (column 0) of a list view to its element."""
    node.add(Node("Items", {}, [Node("Item", {"Index": str(i), "Column": "0", "Value": v})
                                for i, v in enumerate(captions)]))
    return node


CLOSE = ("&Close", "&Schließen")
TIME = ("Time", "Zeit")
WINS = ("Wins", "Siege")
LOSSES = ("Losses", "Niederlagen")
RATIO = ("Ratio", "Verhältnis")
KILLS = ("Kills", "Kills")
DEATHS = ("Deaths", "Tode")
TYPE = ("Type", "Typ")
SCORE = ("Score", "Punkte")
NICKNAME = ("Nickname", "Nickname")
REFRESH = (" &Refresh", " &Aktualisieren")
REQUIREMENTS = ("Requirements:", "Voraussetzungen:")


def main_form():
    w = Node("MainForm")
    add = w.add

    # Menu bar; the four top menus carry names of our own.
    for name, text in [
        ("MI_File", ("&File", "&Datei")),
        ("Ende2", ("&Exit", "&Beenden")),
        ("MI_Edit", ("&Edit", "&Bearbeiten")),
        ("Einstellungen2", ("&Options", "&Optionen")),
        ("MI_Export", ("E&xport", "E&xport")),
        ("MI_HTMLExport", ("&HTML Export", "&HTML-Export")),
        ("MI_CSVExport", ("&CSV Export", "&CSV-Export")),
        ("MI_SignatureImage", ("&Signature Image", "&Signaturbild")),
        ("MI_ExportUpload", ("&Export and Upload", "&Exportieren und hochladen")),
        ("MI_ExportAssets", ("Export page &assets", "Seiten&dateien exportieren")),
        ("MI_Help", ("&Help", "&Hilfe")),
        ("Hilfe3", ("&Donate", "&Spenden")),
        ("Update2", ("&Update", "&Aktualisieren")),
        ("About1", ("&About", "&Über")),
        # Tray menu
        ("MI_TrayRestore", ("&Restore", "&Wiederherstellen")),
        ("MI_TrayClose", ("&Close", "&Beenden")),
        # Pop-up menus of the lists and of the personal leaderboard
        ("MI_Copy", ("&Copy", "&Kopieren")),
        ("MI_JoinServer", ("&Join Server", "Server &beitreten")),
        ("MI_Serverinfo", ("&Server Info", "&Serverinfo")),
        ("MI_CopyData", ("&Copy Data", "Daten &kopieren")),
        ("MI_DeleteNick", ("&Delete Nick", "Nick &löschen")),
        # History menu
        ("MI_HistoryMenu", ("Histor&y", "&Verlauf")),
        ("MI_History", ("&Career History", "&Karriereverlauf")),
        ("MI_Compare", ("Compare Players\u2026", "Spieler vergleichen\u2026")),
        ("MI_Leaderboards", ("&Leaderboards\u2026", "&Ranglisten\u2026")),
    ]:
        add(ctl(name, Caption=text))

    # Nickname bar
    add(ctl("La_Nicknamecapt", Caption=("Nickname/PID", "Nickname/PID")))
    add(ctl("Ed_Eingabe", Caption=("Go", "Los")))
    add(ctl("Bu_Playersearch", Hint=("Search", "Suchen")))
    add(ctl("SBu_leadadd", Hint=("Add Nick to the Leaderboard", "Nick zur Rangliste hinzufügen")))
    add(ctl("SBu_leaddel", Hint=("Delete Nick from the Leaderboard", "Nick aus der Rangliste löschen")))
    add(ctl("La_rankprogress", Caption=("Rank progress:", "Rangfortschritt:")))
    add(ctl("spTrayIcon1", Hint="Kelmora"))

    # Tab pages
    for name, text in [
        ("TabOverview", ("Overview", "Übersicht")),
        ("TabData", ("Data", "Daten")),
        ("TabData2", ("Data 2", "Daten 2")),
        ("TabBadges", ("Badges", "Abzeichen")),
        ("TabRibbons", ("Ribbons", "Ordensbänder")),
        ("TabMedals", ("Medals", "Medaillen")),
        ("TabUnlocks", ("Unlocks", "Freischaltungen")),
    ]:
        add(ctl(name, Caption=text))

    # Overview page: group boxes
    for name, text in [
        ("GB_Scores", ("Scores & Times", "Punkte & Zeiten")),
        ("GB_Teamwork", ("Teamwork", "Teamwork")),
        ("GB_Combat", ("Combat", "Kampf")),
        ("GB_favorite", ("Favorites", "Favoriten")),
        ("GB_fav", ("Favorites", "Favoriten")),
        ("GB_Topten", ("Top Ten", "Top Ten")),
        ("GB_Leaderboard", ("Personal Leaderboard", "Persönliche Rangliste")),
        ("GB_rankinfo", ("Rank Info", "Ranginfo")),
    ]:
        add(ctl(name, Caption=text))

    # Overview page: captions beside the figures. The first four also name the
    # categories of the Top Ten selector, so they carry no colon.
    for name, text in [
        ("La_ovglobal", ("Global", "Global")),
        ("La_ovcommander", ("Commander", "Kommandant")),
        ("La_ovteam", ("Team", "Team")),
        ("La_ovcombat", ("Combat", "Kampf")),
        ("La_oveaposition", ("EA Position", "EA-Position")),
        ("La_ovtimecommander", ("Commander time", "Zeit als Kommandant")),
        ("La_ovtimesleader", ("Squad leader time", "Zeit als Truppführer")),
        ("La_ovtimesmember", ("Squad member time", "Zeit als Truppmitglied")),
        ("La_ovtimelone", ("Lone wolf time", "Zeit als Einzelkämpfer")),
        ("La_ovtimetotal", ("Total time", "Gesamtzeit")),
        ("La_ovwinslosses", ("Wins / Losses", "Siege / Niederlagen")),
        ("La_ovcaptcp", ("Captured CPs", "Eroberte Flaggen")),
        ("La_ovcaptass", ("Capture assists", "Eroberungshilfen")),
        ("La_ovcaptdef", ("Defended CPs", "Verteidigte Flaggen")),
        ("La_ovkillass", ("Kill assists", "Kill-Unterstützungen")),
        ("La_ovheal", ("Heals", "Heilungen")),
        ("La_ovrevive", ("Revives", "Wiederbelebungen")),
        ("La_ovsupport", ("Resupplies", "Versorgungen")),
        ("La_ovrepair", ("Repairs", "Reparaturen")),
        ("La_ovdriver", ("Driver points", "Fahrerpunkte")),
        ("La_ovaccuracy", ("Accuracy", "Treffergenauigkeit")),
        ("La_ovspm", ("Score per minute", "Punkte pro Minute")),
        ("La_ovsuicides", ("Suicides", "Selbstmorde")),
        ("La_ovkdratio", ("K/D ratio", "K/D-Verhältnis")),
        ("La_ovkillstotal", ("Kills / Streak", "Kills / Serie")),
        ("La_ovkillsmin", ("Kills per minute", "Kills pro Minute")),
        ("La_ovkillsround", ("Kills per round", "Kills pro Runde")),
        ("La_ovdeathstotal", ("Deaths / Streak", "Tode / Serie")),
        ("La_ovdeathsmin", ("Deaths per minute", "Tode pro Minute")),
        ("La_ovdeathsround", ("Deaths per round", "Tode pro Runde")),
        ("La_ovfavweapon", ("Weapon", "Waffe")),
        ("La_ovfavvehicle", ("Vehicle", "Fahrzeug")),
        ("La_ovfavkit", ("Kit", "Kit")),
        ("La_ovfavmap", ("Map", "Karte")),
        ("La_ovfavarmy", ("Army", "Armee")),
    ]:
        add(ctl(name, Caption=text))

    # Rank panel
    add(ctl("La_rankreq1", Caption=REQUIREMENTS))
    add(ctl("La_rankreq2", Caption=REQUIREMENTS))
    add(ctl("La_highestrank", Caption=("You've already reached the highest rank.",
                                       "Du hast bereits den höchsten Rang erreicht.")))

    # Favourite pictures (their hints name the favourite)
    for wid, name in enumerate(cat.WEAPON_HINTS):
        if wid <= 12:
            add(ctl(f"Im_wea_{wid}", Hint=name))
    for vid, name in cat.VEHICLES:
        add(ctl(f"Im_veh_{vid}", Hint=name))
    for kid, name in enumerate(cat.KIT_HINTS):
        add(ctl(f"Im_kit_{kid}", Hint=name))
    for mid, name in cat.MAP_HINTS:
        add(ctl(f"Im_map_{mid}", Hint=name))
    for aid, army in enumerate(cat.ARMY_HINTS):
        for kid in range(7):
            kit = cat.ARMY_KIT_NAMES_ARMY0[kid] if aid == 0 else cat.ARMY_KIT_NAMES[kid]
            hint = (f"{army[0]} / {kit[0]}", f"{army[1]} / {kit[1]}")
            add(ctl(f"Im_army{aid}_kit{kid}", Hint=hint))

    # Top Ten
    add(list_items("CB_Topten", [("Overall", "Gesamt"), ("Commander", "Kommandant"),
                                 ("Teamwork", "Teamwork"), ("Combat", "Kampf")]))
    add(ctl("Bu_RefreshTT", Caption=REFRESH))
    add(ctl("Bu_MoreTT", Caption=("&More\u2026", "&Mehr\u2026"),
            Hint=("Every leaderboard, page by page", "Alle Ranglisten, Seite für Seite")))
    add(columns("LV_Topten", ["#", NICKNAME, "PID", SCORE, TIME, ("Country", "Land")]))

    # Personal leaderboard
    add(ctl("Bu_RefreshPL", Caption=REFRESH))
    add(columns("LV_personalleaderboard",
                ["#", ("Status", "Status"), NICKNAME, SCORE, ("SPM", "PPM"), ("K/D", "K/D"),
                 ("W/L", "S/N"), TIME]))

    # Data page
    for name, text in [
        ("GB_Maps", ("Maps", "Karten")),
        ("GB_Army", ("Army", "Armee")),
        ("GB_Theatres", ("Theatres of War", "Kriegsschauplätze")),
        ("GB_Times", ("Time", "Zeit")),
        ("GB_Misc", ("Misc", "Sonstiges")),
        ("GB_Weapons", ("Weapons", "Waffen")),
        ("GB_Usage", ("Usage", "Nutzung")),
        ("GB_Kits", ("Kits", "Kits")),
        ("GB_Vehicles", ("Vehicles", "Fahrzeuge")),
    ]:
        add(ctl(name, Caption=text))
    # The row captions of the maps, armies, theatres, weapons, kits and vehicles lists
    # are rewritten with the built-in names at every lookup and keep their cells only
    # in item order, so they are not set here (see the module comment).
    add(columns("LV_Maps", [("Mapname", "Karte"), TIME, WINS, LOSSES, RATIO]))
    add(columns("LV_Army", [TYPE, TIME, WINS, LOSSES, RATIO, ("Best Round", "Beste Runde")]))
    add(columns("LV_Theatres", [("Theater", "Schauplatz"), TIME, WINS, LOSSES, RATIO]))
    add(row_captions(columns("LV_Times", [("Expansion", "Erweiterung"), "Bf2", "SF", "EF", "AF"]),
                     [TIME]))
    add(row_captions(columns("LV_misc", [TYPE, ("Para", "Wert")]), [
        "PID",
        ("Country", "Land"),
        ("Last Update", "Letzte Aktualisierung"),
        ("Enrollment Date", "Beitrittsdatum"),
        ("Last Battle On", "Letzte Schlacht am"),
        ("Favorite Victims (Kills)", "Lieblingsopfer (Kills)"),
        ("Worst Enemy (Kills)", "Ärgster Feind (Kills)"),
        ("Kicked & Banned", "Gekickt & gebannt"),
        ("TKs, TDs & VD", "TKs, TS & FS"),
    ]))
    add(columns("Lv_weapons", [TYPE, TIME, KILLS, DEATHS, RATIO,
                               ("Accuracy", "Genauigkeit")]))
    add(row_captions(columns("LV_usage", [TYPE, ("Zipline", "Seilrutsche"),
                                          ("Grappling hook", "Enterhaken"),
                                          ("Flash & Gas", "Blend- & Gasgranaten")]),
                     [("Deployments", "Einsätze")]))
    add(columns("Lv_kits", [TYPE, TIME, KILLS, ("Death", "Tode"), RATIO]))
    add(columns("LV_Vehicle", [TYPE, TIME, KILLS, DEATHS, RATIO,
                               ("Road Kills", "Überfahren")]))

    # Award tabs
    for name, text in [
        ("GB_bf2badges", ("Bf2 - Badges", "Bf2 - Abzeichen")),
        ("GB_sfbadges", ("Special Forces - Badges", "Special Forces - Abzeichen")),
        ("GB_bf2ribbons", ("Bf2 - Ribbons", "Bf2 - Ordensbänder")),
        ("GB_sfribbons", ("Special Forces & Euro Forces - Ribbons",
                          "Special Forces & Euro Forces - Ordensbänder")),
        ("GB_bf2medals", ("Bf2 - Medals", "Bf2 - Medaillen")),
        ("GB_sfmedals", ("Special Forces & Euro Forces - Medals",
                         "Special Forces & Euro Forces - Medaillen")),
        ("GB_descbadges", ("Description - Badges", "Beschreibung - Abzeichen")),
        ("GB_describbons", ("Description - Ribbons", "Beschreibung - Ordensbänder")),
        ("GB_descmedals", ("Description - Medals", "Beschreibung - Medaillen")),
        ("La_Voraussetzung1", REQUIREMENTS),
        ("La_Voraussetzung2", ("Requirements (Next Badge):",
                               "Voraussetzungen (nächstes Abzeichen):")),
        ("La_Voraussetzung3", REQUIREMENTS),
        ("La_Voraussetzung4", REQUIREMENTS),
    ]:
        add(ctl(name, Caption=text))
    for b, (code, names) in enumerate(cat.badge_names()):
        for level, name in enumerate(names):
            add(ctl(f"Im_{code}_{level}", Hint=name))
    # Ribbons and medals: the coloured picture "Im_" + code and the grey one
    # "Im_" + code + "_0" (named like the base picture of a badge) share the name.
    for code, name in cat.RIBBONS:
        add(ctl(f"Im_{code}_0", Hint=name))
        add(ctl(f"Im_{code}", Hint=name))
    for code, name in cat.MEDALS:
        add(ctl(f"Im_{code}_0", Hint=name))
        add(ctl(f"Im_{code}", Hint=name))

    # Unlocks page
    for name, text in [
        ("GB_bf2unlocks", ("Bf2 - Unlocks", "Bf2 - Freischaltungen")),
        ("GB_sfunlocks", ("Special Forces & Euro Forces - Unlocks",
                          "Special Forces & Euro Forces - Freischaltungen")),
        ("GB_descweapons", ("Description - Weapons", "Beschreibung - Waffen")),
    ]:
        add(ctl(name, Caption=text))
    for code, hint, locked, _index in cat.UNLOCKS:
        add(ctl(f"Im_{code}", Hint=hint))
        add(ctl(locked, Hint=hint))
    for n, text in enumerate(cat.WEAPON_PROPERTIES, start=1):
        add(ctl(f"La_weprop{n}", Caption=text))
    return w


def load_window():
    w = Node("Load", {"Caption": ("Receiving Data", "Empfange Daten")})
    w.add(ctl("Bu_schliessen", Caption=(" &Close", " &Schließen")))
    return w


def updater_window():
    w = Node("Updater", {"Caption": ("Kelmora Updater", "Kelmora-Updater")})
    w.add(ctl("La_caption", Caption="Updater"))
    w.add(ctl("La_caption2", Caption="Updater"))
    w.add(ctl("La_captiondesc", Caption=("Check if a newer Kelmora Version is available",
                                         "Prüfen, ob eine neuere Kelmora-Version verfügbar ist")))
    w.add(ctl("Bu_version", Caption=("&Check Version", "Version &prüfen")))
    w.add(ctl("Bu_update", Caption=("&Update", "&Aktualisieren")))
    return w


def about_window():
    w = Node("About", {"Caption": ("About", "Über")})
    w.add(ctl("Bu_Changelog", Caption=("&View Changelog", "Änderungen &anzeigen")))
    w.add(ctl("Bu_close", Caption=CLOSE))
    return w


def changelog_window():
    w = Node("Changelog", {"Caption": ("Changelog", "Änderungen")})
    w.add(ctl("La_caption", Caption=("Kelmora - Changelog", "Kelmora - Änderungen")))
    w.add(ctl("La_caption2", Caption=("Kelmora - Changelog", "Kelmora - Änderungen")))
    w.add(ctl("La_capt", Caption=("New features, fixed bugs and other changes",
                                  "Neue Funktionen, behobene Fehler und andere Änderungen")))
    w.add(ctl("Label1", Caption=("Homepage:", "Homepage:")))
    w.add(ctl("Bu_close", Caption=CLOSE))
    return w


def options_window(date):
    w = Node("Options", {"Caption": ("Options", "Optionen")})
    add = w.add
    # The file date comes first inside this window element so that the updater,
    # which reads the eight characters after the first '<La_langdate Caption="',
    # finds it; see the module comment of make_language_files.py.
    add(ctl("La_langdate", Caption=date))
    add(ctl("LLa_autor", Caption=("Kelmora team", "Kelmora-Team")))
    for name, text in [
        ("La_caption", ("Options", "Optionen")),
        ("La_caption2", ("Options", "Optionen")),
        ("La_captiondesc", ("Configure your Kelmora", "Kelmora einrichten")),
        ("Bu_apply", (" &Apply", " &Übernehmen")),
        # Tabs
        ("TS_general", ("&General", "&Allgemein")),
        ("TS_Connection", ("&Connection", "&Verbindung")),
        ("TS_saveddata", ("&Saved Data", "&Gespeicherte Daten")),
        ("TS_languages", ("&Languages", "&Sprachen")),
        ("TS_export", ("&Export", "&Export")),
        ("TS_ftp", ("&FTP", "&FTP")),
        # General
        ("GB_startoptions", ("Startoptions", "Startoptionen")),
        ("RB_getstatsonstart", (" Get stats at startup", " Statistiken beim Start abrufen")),
        ("La_statsstart", ("Nick/PID:", "Nick/PID:")),
        ("RB_updatecheckonstart", (" Check for updates at startup",
                                   " Beim Start nach Updates suchen")),
        ("GB_personalleaderboard", ("Personal Leaderboard", "Persönliche Rangliste")),
        ("La_Nickname", ("Nickname:", "Nickname:")),
        ("Bu_addnick", ("&Add", "&Hinzufügen")),
        ("Bu_deletenick", ("&Delete", "&Löschen")),
        ("Bu_clearall", ("&Clear all", "&Alle entfernen")),
        ("RB_paonlinestatus", (" Show online status", " Online-Status anzeigen")),
        ("CB_watch", (" Watch the online status every", " Online-Status beobachten alle")),
        ("La_watchminutes", ("minutes", "Minuten")),
        ("CB_notify", (" Notify me when a friend starts playing", " Benachrichtigen, wenn ein Freund zu spielen beginnt")),
        ("GB_bf2login", ("Bf2 Login", "Bf2-Anmeldung")),
        ("La_startparameters", ("Start parameters:", "Startparameter:")),
        # Connection
        ("GB_proxy", ("Proxy Settings", "Proxy-Einstellungen")),
        ("CB_Proxy", (" &Enable proxy support", " &Proxy verwenden")),
        ("La_Proxyhost", ("Http-Proxy:", "HTTP-Proxy:")),
        ("La_Proxyport", ("Port:", "Port:")),
        ("CB_ProxyAuthent", (" Authentication ", " Authentifizierung ")),
        ("La_Proxyuser", ("Username:", "Benutzername:")),
        ("La_Proxypass", ("Password:", "Passwort:")),
        ("GB_connection", ("Connection", "Verbindung")),
        ("La_TimeOut", ("Http connection timeout:", "HTTP-Zeitlimit:")),
        ("La_seconds", ("seconds", "Sekunden")),
        # Saved data
        ("GB_history", ("History", "Verlauf")),
        ("La_historydesc", ("Clear the history of the \"Nickname/PID\" box.",
                            "Den Verlauf des Feldes \"Nickname/PID\" löschen.")),
        ("Bu_historydelete", ("&Clear History", "Verlauf &löschen")),
        ("GB_accountinfo", ("Account information", "Kontodaten")),
        ("La_accountinfodesc", ("Clear your nickname and password",
                                "Gespeicherten Nickname und Passwort löschen")),
        ("Bu_accdatadelete", ("&Clear Data", "Daten l&öschen")),
        # Languages
        ("GB_languageoptions", ("Language Options", "Spracheinstellungen")),
        ("La_availablelanguages", ("Available languages:", "Verfügbare Sprachen:")),
        ("La_lngfolder", ("Language files are located in the /lng/ folder.",
                          "Die Sprachdateien liegen im Ordner /lng/.")),
        ("LLa_morelanguages", ("Download more language files...",
                               "Weitere Sprachdateien herunterladen...")),
        ("La_translatedby", ("Translated by:", "Übersetzt von:")),
        ("La_creationdate", ("Creation date:", "Erstellt am:")),
        # Export
        ("GB_exportoptions", ("Export Options", "Exportoptionen")),
        ("La_Exporttype", ("Export type:", "Exportformat:")),
        ("La_savepath", ("Save path:", "Speicherort:")),
        ("La_Filename", ("Filename:", "Dateiname:")),
        ("CB_dateasfilename", (" &Date as filename", " &Datum als Dateiname")),
        ("CB_directory", (" &Show export directory after generation",
                          " Export&ordner nach dem Erstellen anzeigen")),
        ("CB_HTMLimages", (" &Images (Favorites, awards; HTML only)",
                           " &Bilder (Favoriten, Auszeichnungen; nur HTML)")),
        ("CB_HTMLcoloredratios", (" &Colored ratios (HTML only)",
                                  " &Farbige Verhältnisse (nur HTML)")),
        ("GB_autogeneration", ("Auto Generation & Upload", "Automatisch erstellen & hochladen")),
        ("CB_banner", (" Also write the signature &picture (PNG)", " Auch das Si&gnaturbild schreiben (PNG)")),
        ("CB_autogeneration", (" &Auto Generation", " &Automatisch erstellen")),
        ("La_geninterval", ("Generation interval:", "Intervall:")),
        ("La_genmin", ("minutes", "Minuten")),
        ("La_gen5mins", ("(1 minute minimum)", "(mindestens 1 Minute)")),
        ("CB_autoupload", (" Auto &Upload", " Automatisch &hochladen")),
        ("La_uplinterval", ("Upload interval:", "Upload-Intervall:")),
        ("La_uplmin", ("minutes", "Minuten")),
        ("La_upl5mins", ("(1 minute minimum)", "(mindestens 1 Minute)")),
        ("La_uplftpsettings", ("FTP Settings...", "FTP-Einstellungen...")),
        ("spSkinStdLabel16", ("FTP Settings...", "FTP-Einstellungen...")),
        # FTP
        ("GB_ftpsettings", ("FTP Settings", "FTP-Einstellungen")),
        ("La_ftphost", ("FTP Host:", "FTP-Server:")),
        ("La_ftpport", ("Port:", "Port:")),
        ("La_ftpusername", ("Username:", "Benutzername:")),
        ("La_ftppassword", ("Password:", "Passwort:")),
        ("La_ftppath", ("Path:", "Pfad:")),
        ("CB_ftppassive", (" Passive Mode", " Passiver Modus")),
        # Added controls: game folder and launcher, FTP over TLS, the statistics service
        ("La_gamefolder", ("Game folder:", "Spielordner:")),
        ("La_launchcommand", ("Launch command:", "Startprogramm:")),
        ("CB_ftptls", (" FTP over &TLS", " FTP über &TLS")),
        ("GB_statsservice", ("Statistics service", "Statistikdienst")),
        ("La_statsservice", ("Service:", "Dienst:")),
        ("La_statsserviceurl", ("Address:", "Adresse:")),
        ("La_servicename", ("Name:", "Name:")),
        ("La_serviceaddress", ("Address:", "Adresse:")),
        ("Bu_serviceadd", ("Add", "Hinzufügen")),
        ("Bu_servicerename", ("Change", "Ändern")),
        ("Bu_serviceremove", ("Remove", "Entfernen")),
        # Added controls: the career history on the saved data tab
        ("GB_careerhistory", ("Career History", "Karriereverlauf")),
        ("CB_historyenabled", (" &Keep a history of every lookup", " Verlauf &jeder Abfrage speichern")),
        ("CB_historykeep", (" Delete stored lookups &older than", " Gespeicherte Abfragen löschen, wenn ä&lter als")),
        ("La_historydays", ("days", "Tage")),
        ("La_storeddesc", ("Stored lookups are kept in history.sqlite in the program folder.",
                           "Gespeicherte Abfragen liegen in history.sqlite im Programmordner.")),
        ("Bu_storeddelete", ("Clear S&tored Lookups", "Gespeicherte &Abfragen löschen")),
    ]:
        add(ctl(name, Caption=text))
    add(list_items("RG_plossource", ["Game-Monitor", "Bf2Monitor",
                                     ("Live server list", "Live-Serverliste")]))
    add(list_items("CB_exporttype", ["HTML", "CSV"]))
    # The choice lists the services, then the user's own address and, while one is in use, the
    # address given on the command line: the texts of those two.
    add(ctl("CB_statsservice", customText=("Custom", "Eigene Adresse"),
            givenText=("Given on the command line", "Aus der Befehlszeile")))
    add(columns("LV_statsservices", [("Name", "Name"), ("Address", "Adresse")]))
    add(ctl("Ed_gamefolder", placeholderText=("(from the Wine registry)", "(aus der Wine-Registry)")))
    return w


def paypal_window():
    w = Node("Paypal", {"Caption": ("Support Kelmora, Soldier!", "Unterstütze Kelmora, Soldat!")})
    w.add(ctl("RB_windowsshow", Caption=(" &Don't show this window again",
                                         " Dieses Fenster &nicht mehr anzeigen")))
    w.add(ctl("Bu_Close", Caption=CLOSE))
    return w


def login_window():
    w = Node("Login", {"Caption": ("Login", "Anmeldung")})
    w.add(ctl("La_Nickname", Caption=("Nickname:", "Nickname:")))
    w.add(ctl("La_Password", Caption=("Password:", "Passwort:")))
    w.add(ctl("RB_savedata", Caption=(" &Save data", " Daten &speichern")))
    w.add(ctl("Bu_Connect", Caption=("C&onnect", "&Verbinden")))
    w.add(ctl("Bu_close", Caption=CLOSE))
    return w


def serverinfo_window():
    w = Node("Serverinfo", {"Caption": ("Server information", "Serverinformationen")})
    for name, text in [
        ("La_CapFriend", ("Player:", "Spieler:")),
        ("La_CapServername", ("Servername:", "Servername:")),
        ("La_CapLastseen", ("Last seen online:", "Zuletzt online:")),
        ("La_CapMap", ("Map:", "Karte:")),
        ("La_CapServerip", ("Serverip:", "Server-IP:")),
        ("La_CapServerport", ("Serverport:", "Serverport:")),
    ]:
        w.add(ctl(name, Caption=text))
    for name in ("Bu_copyfriend", "Bu_copyservername", "Bu_copylastseen", "Bu_copymap", "Bu_copyserverip",
                 "Bu_copyserverport"):
        w.add(ctl(name, Hint=("Copy to clipboard", "In die Zwischenablage kopieren")))
    w.add(ctl("Bu_gm", Caption=("&GameMonitor", "&GameMonitor")))
    w.add(ctl("Bu_Connect", Caption=("C&onnect", "&Verbinden")))
    w.add(ctl("Bu_Close", Caption=CLOSE))
    return w


def playersearch_window():
    w = Node("Playersearch", {"Caption": ("Playersearch", "Spielersuche")})
    w.add(columns("LV_Players", ["#", ("Name", "Name"), "PID", SCORE, ("Service", "Dienst")]))
    w.add(ctl("La_capsearchservice", Caption=("Service in use:", "Verwendeter Dienst:")))
    w.add(ctl("CB_allservices", Caption=("All services", "Alle Dienste")))
    return w


def history_window():
    w = Node("History", {"Caption": ("Career History", "Karriereverlauf")})
    w.add(ctl("La_period", Caption=("Period:", "Zeitraum:")))
    w.add(list_items("CB_period", [("All", "Alle"), ("Last year", "Letztes Jahr"),
                                   ("Last 90 days", "Letzte 90 Tage")]))
    w.add(ctl("Bu_openstored", Caption=("Show in main window", "Im Hauptfenster zeigen")))
    w.add(columns("LV_history", [("Date", "Datum"), SCORE, ("Rank", "Rang"), ("K/D", "K/D"),
                                 ("SPM", "PPM"), ("Time played", "Spielzeit"),
                                 ("Awards", "Auszeichnungen")]))
    for name, title in [
        ("CH_score", SCORE),
        ("CH_spm", ("Score per minute", "Punkte pro Minute")),
        ("CH_kd", ("K/D ratio", "K/D-Verhältnis")),
        ("CH_accuracy", ("Accuracy (%)", "Trefferquote (%)")),
        ("CH_rank", ("Rank", "Rang")),
        ("CH_playtime", ("Hours played per week", "Spielstunden pro Woche")),
    ]:
        w.add(ctl(name, chartTitle=title))
    return w


def compare_window():
    w = Node("Compare", {"Caption": ("Compare Players", "Spieler vergleichen")})
    w.add(ctl("La_compareA", Caption=("Player A:", "Spieler A:")))
    w.add(ctl("La_compareB", Caption=("Player B:", "Spieler B:")))
    w.add(ctl("CB_comparestored", Caption=("Stored lookups", "Gespeicherte Abfragen"),
              Hint=("Compare the last lookups kept in the history; nothing is sent",
                    "Die zuletzt im Verlauf gespeicherten Abfragen vergleichen; nichts wird gesendet")))
    w.add(ctl("Bu_compare", Caption=("&Compare", "&Vergleichen")))
    # The player columns carry the nicknames of the comparison shown.
    w.add(columns("LV_compare", [("Figure", "Wert"), None, None, ("Difference", "Differenz")]))
    return w


def leaderboards_window():
    w = Node("Leaderboards", {"Caption": ("Leaderboards", "Ranglisten")})
    # The entries of the list tree: the groups, then one entry per leaderboard.
    for name, text in [("score", SCORE), ("risingstar", ("Rising Stars", "Aufsteiger")),
                       ("kit", ("Kits", "Kits")), ("vehicle", ("Vehicles", "Fahrzeuge")),
                       ("weapon", ("Weapons", "Waffen"))]:
        w.add(ctl(f"TI_lbgroup_{name}", Caption=text))
    for name, text in [("overall", ("Overall", "Gesamt")), ("commander", ("Commander", "Kommandant")),
                       ("team", ("Teamwork", "Teamwork")), ("combat", ("Combat", "Kampf"))]:
        w.add(ctl(f"TI_lb_{name}", Caption=text))
    w.add(ctl("TI_lb_risingstar", Caption=("Score of the week", "Punkte der Woche")))
    for kid, text in enumerate(cat.KIT_HINTS):
        w.add(ctl(f"TI_lb_kit{kid}", Caption=text))
    vehicles = dict(cat.VEHICLES)
    vehicles[5] = ("Artillery", "Artillerie")
    for vid in range(7):
        w.add(ctl(f"TI_lb_vehicle{vid}", Caption=vehicles[vid]))
    for wid, text in enumerate(cat.WEAPON_HINTS[:9]):
        w.add(ctl(f"TI_lb_weapon{wid}", Caption=text))
    w.add(columns("LV_lbrows", ["#", ("Rank", "Rang"), NICKNAME, "PID", ("Country", "Land"), SCORE, KILLS,
                                DEATHS, TIME, ("Accuracy", "Trefferquote")]))
    w.add(ctl("Bu_lbfirst", Caption=("&First", "&Erste"), Hint=("First page", "Erste Seite")))
    w.add(ctl("Bu_lbprev", Caption=("< &Previous", "< &Zurück"), Hint=("Previous page", "Vorige Seite")))
    w.add(ctl("Bu_lbnext", Caption=("&Next >", "&Weiter >"), Hint=("Next page", "Nächste Seite")))
    w.add(ctl("Bu_lblast", Caption=("&Last", "&Letzte"), Hint=("Last page", "Letzte Seite")))
    w.add(ctl("La_lbplayer", Caption=("Player:", "Spieler:")))
    w.add(ctl("Ed_lbplayer", Hint=("Nickname or PID", "Nickname oder PID"),
              placeholderText=("Nickname or PID", "Nickname oder PID")))
    w.add(ctl("Bu_lbfind", Caption=("Find &player", "Spieler &finden"),
              Hint=("Opens the page holding this player", "Öffnet die Seite mit diesem Spieler")))
    w.add(ctl("Bu_lbfindme", Caption=("Find &me", "&Mich finden"),
              Hint=("Opens the page holding the player shown in the main window",
                    "Öffnet die Seite mit dem Spieler, den das Hauptfenster zeigt")))
    w.add(ctl("MI_lbcopy", Caption=("&Copy Rows", "Zeilen &kopieren")))
    w.add(ctl("MI_lblookup", Caption=("&Look Up Player", "Spieler &abfragen")))
    return w


def all_windows(date):
    return [main_form(), load_window(), updater_window(), about_window(), changelog_window(),
            options_window(date), paypal_window(), login_window(), serverinfo_window(),
            playersearch_window(), history_window(), compare_window(), leaderboards_window()]
