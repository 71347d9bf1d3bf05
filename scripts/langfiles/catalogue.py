"""Names of the game's things as the windows show them, English and German.

The English names are the program's built-in texts, kept letter for letter
(including the odd blanks and brackets of some badge names), so that the English
file shows exactly what the program shows without a language file.
"""

WEAPON_HINTS = [
    ("Assault Rifles", "Sturmgewehre"),
    ("Grenade Launcher", "Granatwerfer"),
    ("Carbines", "Karabiner"),
    ("Light Machine Guns", "Leichte Maschinengewehre"),
    ("Sniper Rifles", "Scharfschützengewehre"),
    ("Pistols", "Pistolen"),
    ("AT/AA", "Panzer-/Flugabwehr"),
    ("Submachine Guns", "Maschinenpistolen"),
    ("Shotguns", "Schrotflinten"),
    ("Knife", "Messer"),
    ("Defibrillator", "Defibrillator"),
    ("Explosives (C4, Claymore, AT Mine)", "Sprengstoffe (C4, Claymore, Panzermine)"),
    ("Hand Grenade", "Handgranate"),
    ("Zipline", "Seilrutsche"),
]

VEHICLES = [
    (0, ("Armor", "Panzer")),
    (1, ("Aviator", "Jets")),
    (2, ("Air Defense", "Flugabwehr")),
    (3, ("Helicopter", "Hubschrauber")),
    (4, ("Transport", "Transportfahrzeuge")),
    (6, ("Ground Defense", "Bodenverteidigung")),
]

KIT_HINTS = [
    ("Anti-Tank", "Panzerabwehr"),
    ("Assault", "Sturmsoldat"),
    ("Engineer", "Pionier"),
    ("Medic", "Sanitäter"),
    ("Spec-ops", "Spezialeinheit"),
    ("Support", "Unterstützung"),
    ("Sniper", "Scharfschütze"),
]

# Kit names inside the army-and-kit hints ("USA / Anti-Tank").
ARMY_KIT_NAMES = [
    ("Anti-Tank", "Panzerabwehr"),
    ("Assault", "Sturmsoldat"),
    ("Engineer", "Pionier"),
    ("Medic", "Sanitäter"),
    ("Spec Ops", "Spezialeinheit"),
    ("Support", "Unterstützung"),
    ("Sniper", "Scharfschütze"),
]
ARMY_KIT_NAMES_ARMY0 = ARMY_KIT_NAMES[:4] + [("Special Ops", "Spezialeinheit")] + ARMY_KIT_NAMES[5:]

ARMY_HINTS = [
    ("USA", "USA"),
    ("MEC", "MEC"),
    ("PLA", "PLA"),
    ("SEALs", "SEALs"),
    ("SAS", "SAS"),
    ("SPEZNAS", "SPEZNAS"),
    ("MECSF", "MECSF"),
    ("Rebels", "Rebellen"),
    ("Insurgents", "Aufständische"),
    ("Euro Forces", "Euro Forces"),
]

# Map pictures: id and hint. Map names are the game's proper names in every language.
MAP_HINTS = [
    (0, "Kubra Dam"), (1, "Mashtuur City"), (2, "Operation Clean Sweep"),
    (3, "Zatar Wetlands"), (4, "Strike at Karkand"), (5, "Sharqi Peninsula"),
    (6, "Gulf Of Oman"), (100, "Daqing Oilfields"), (101, "Dalian Plant"),
    (102, "Dragon Valley"), (103, "FuShe Pass"), (105, "Songhua Stalemate"),
    (601, "Wake Island 2007"), (12, "Road to Jalalabad"), (602, "Highway Tampa"),
    (300, "Devil's Perch"), (301, "The Iron Gator"), (302, "Night Flight"),
    (303, "Warlord"), (304, "Leviathan"), (305, "Mass Destruction"), (306, "Surge"),
    (307, "Ghost Town"), (10, "Operation Smoke Screen"), (11, "Taraba Quarry"),
    (110, "The Great Wall of China"), (200, "Midnight Sun"), (201, "Operation Road Rage"),
    (202, "Operation Harvest"),
]

# Badges: code, English base name, German base name. German level names put the
# level in brackets after the name, or into the closing bracket: "(SF, Basis)".
BADGES = [
    ("1031105", "Engineer Combat Badge", "Pionier-Kampfabzeichen"),
    ("1031109", "Sniper Combat Badge", "Scharfschützen-Kampfabzeichen"),
    ("1031113", "Medic Combat Badge", "Sanitäter-Kampfabzeichen"),
    ("1031115", "Spec Ops Combat Badge", "Spezialeinheiten-Kampfabzeichen"),
    ("1031119", "Assault Combat Badge", "Sturmsoldaten-Kampfabzeichen"),
    ("1031120", "Anti-Tank Combat Badge", "Panzerabwehr-Kampfabzeichen"),
    ("1031121", "Support Combat Badge", "Unterstützungs-Kampfabzeichen"),
    ("1031406", "Knife Combat Badge", "Messer-Kampfabzeichen"),
    ("1031619", "Pistol Combat Badge", "Pistolen-Kampfabzeichen"),
    ("1031923", "Ground Defense Badge", "Bodenverteidigungsabzeichen"),
    ("1032415", "Explosives Ordinance Badge", "Sprengstoffabzeichen"),
    ("1190304", "Command Badge", "Kommandoabzeichen"),
    ("1190507", "Engineer Badge", "Pionierabzeichen"),
    ("1190601", "First Aid Badge", "Erste-Hilfe-Abzeichen"),
    ("1191819", "Resupply Badge", "Versorgungsabzeichen"),
    ("1220104", "Air Defense Badge", "Flugabwehrabzeichen"),
    ("1220118", "Armor Badge", "Panzerabzeichen"),
    ("1220122", "Aviator Badge", "Fliegerabzeichen"),
    ("1220803", "Helicopter Badge", "Hubschrauberabzeichen"),
    ("1222016", "Transport Badge", "Transportabzeichen"),
    ("1261105", "Engineer Combat Badge (SF)", "Pionier-Kampfspezialistenabzeichen (SF)"),
    ("1261109", "Sniper Combat  Specialist Badge (SF)", "Scharfschützen-Kampfspezialistenabzeichen (SF)"),
    ("1261113", "Medic Combat Specialist Badge (SF)", "Sanitäter-Kampfspezialistenabzeichen (SF)"),
    ("1261115", "Spec Ops Combat Specialist Badge (SF)", "Spezialeinheiten-Kampfspezialistenabzeichen (SF)"),
    ("1261119", "Assault Combat Specialist Badge (SF)", "Sturmsoldaten-Kampfspezialistenabzeichen (SF)"),
    ("1261120", "Anti-Tank Combat Specialist Badge (SF)", "Panzerabwehr-Kampfspezialistenabzeichen (SF)"),
    ("1261121", "Support Combat Specialist Badge (SF)", "Unterstützungs-Kampfspezialistenabzeichen (SF)"),
    ("1260602", "Tactical Support Weaponry (SF)", "Taktische Unterstützungswaffen (SF)"),
    ("1260708", "Grappling Hook Specialist (SF", "Enterhaken-Spezialist (SF)"),
    ("1262612", "Zip Line Specialist (SF) ", "Seilrutschen-Spezialist (SF)"),
]

# English level names that are not simply level word + blank + base name.
_SPECIAL_LEVEL_NAMES = {
    "1261105": ["Basic Engineer Combat Specialist Badge (SF)",
                "Veteran Engineer Combat  Specialist Badge (SF)",
                "Expert Engineer Combat Specialist Badge (SF)"],
    "1261109": ["Basic Sniper Combat Specialist Badge (SF)",
                "Veteran Sniper Combat Specialist Badge (SF)",
                "Expert Sniper Combat Specialist Badge (SF)"],
}

LEVEL_WORDS = [("Basic", "Basis"), ("Veteran", "Veteran"), ("Expert", "Experte")]


def badge_names():
    """For each badge: its code and the four picture names (base, levels 1 to 3)."""
    out = []
    for code, en, de in BADGES:
        names = [(en, de)]
        for level, (word_en, word_de) in enumerate(LEVEL_WORDS):
            special = _SPECIAL_LEVEL_NAMES.get(code)
            name_en = special[level] if special else f"{word_en} {en}"
            if de.endswith(")"):
                name_de = f"{de[:-1]}, {word_de})"
            else:
                name_de = f"{de} ({word_de})"
            names.append((name_en, name_de))
        out.append((code, names))
    return out


RIBBONS = [
    ("3040109", ("Air Defense Ribbon", "Ordensband Flugabwehr")),
    ("3040718", ("Ground Defense Ribbon", "Ordensband Bodenverteidigung")),
    ("3150914", ("Infantry Officer Ribbon", "Ordensband Infanterieoffizier")),
    ("3151920", ("Staff Officer Ribbon", "Ordensband Stabsoffizier")),
    ("3190105", ("Aerial Service Ribbon", "Ordensband Luftdienst")),
    ("3190118", ("Armored Service Ribbon", "Ordensband Panzerdienst")),
    ("3190318", ("Crew Service Ribbon", "Ordensband Besatzungsdienst")),
    ("3190409", ("Distinguished Service Ribbon", "Ordensband für hervorragende Dienste")),
    ("3190605", ("Far East Service Ribbon", "Ordensband Fernost-Einsatz")),
    ("3191305", ("Middle East Service Ribbon", "Ordensband Nahost-Einsatz")),
    ("3190803", ("Helicopter Service Ribbon", "Ordensband Hubschrauberdienst")),
    ("3211305", ("Meritorious Unit Ribbon", "Ordensband verdienstvolle Einheit")),
    ("3212201", ("Valorous Merit Ribbon", "Ordensband Tapferkeit")),
    ("3240102", ("Airborne Ribbon", "Ordensband Luftlandung")),
    ("3240301", ("Combat Action Ribbon", "Ordensband Kampfeinsatz")),
    ("3240703", ("Good Conduct Ribbon", "Ordensband gute Führung")),
    ("3241213", ("Legion of Merit Ribbon", "Ordensband Legion of Merit")),
    ("3242303", ("War College Ribbon", "Ordensband Kriegsakademie")),
    ("3261919", ("U.S. Navy Seals Service Ribbon (SF)", "Ordensband U.S. Navy SEALs (SF)")),
    ("3261901", ("British SAS Service Ribbon (SF)", "Ordensband British SAS (SF)")),
    ("3261819", ("Russian Spetsnaz Service Ribbon (SF)", "Ordensband Russische Speznas (SF)")),
    ("3261319", ("MEC Special Forces Service Ribbon (SF)", "Ordensband MEC-Spezialkräfte (SF)")),
    ("3261805", ("Rebels Service Ribbon (SF)", "Ordensband Rebellen (SF)")),
    ("3260914", ("Insurgent Forces Service Ribbon (SF)", "Ordensband Aufständische (SF)")),
    ("3260318", ("Crew Specialist Ribbon (SF)", "Ordensband Besatzungsspezialist (SF)")),
    ("3260118", ("Armored Transport Specialist Ribbon (SF)",
                 "Ordensband Panzertransport-Spezialist (SF)")),
    ("3271401", ("North American Service Ribbon (AF)", "Ordensband Nordamerika-Einsatz (AF)")),
    ("3260803", ("Helo Specialist Ribbon (SF)", "Ordensband Hubschrauberspezialist (SF)")),
]

MEDALS = [
    ("2051907", ("Gold Star", "Goldstern")),
    ("2051919", ("Silver Star", "Silberstern")),
    ("2051902", ("Bronze Star", "Bronzestern")),
    ("2191608", ("Purple Heart", "Purple Heart")),
    ("2020419", ("Distinguished Service Medal", "Medaille für hervorragende Dienste")),
    ("2020903", ("Combat Infantry Medal", "Infanterie-Kampfmedaille")),
    ("2020913", ("Marksman Infantry Medal", "Infanterie-Schützenmedaille")),
    ("2020919", ("Sharpshooter Infantry Medal", "Infanterie-Scharfschützenmedaille")),
    ("2021403", ("Navy Cross", "Navy Cross")),
    ("2020719", ("Golden Scimitar", "Goldener Krummsäbel")),
    ("2021613", ("People's Medallion", "Volksmedaille")),
    ("2021322", ("Medal of Valor", "Tapferkeitsmedaille")),
    ("2190303", ("Combat Action Medal", "Kampfeinsatzmedaille")),
    ("2190308", ("Helicopter Medal", "Hubschraubermedaille")),
    ("2190309", ("Air Combat Medal", "Luftkampfmedaille")),
    ("2190318", ("Armor Combat Medal", "Panzerkampfmedaille")),
    ("2190703", ("Good Conduct Medal", "Medaille für gute Führung")),
    ("2191319", ("Meritorious Service Medal", "Verdienstmedaille")),
    ("2261913", ("U.S. Navy Seals Special Service Medal (SF)",
                 "Sonderdienstmedaille U.S. Navy SEALs (SF)")),
    ("2261919", ("British SAS Special Service Medal (SF)", "Sonderdienstmedaille British SAS (SF)")),
    ("2261613", ("Russian Spetsnaz Special Service Medal (SF)",
                 "Sonderdienstmedaille Russische Speznas (SF)")),
    ("2261303", ("MEC SF Special Service Medal (SF)", "Sonderdienstmedaille MEC-Spezialkräfte (SF)")),
    ("2261802", ("Rebels Special Service Medal (SF)", "Sonderdienstmedaille Rebellen (SF)")),
    ("2260914", ("Insurgent Forces Special Service Medal (SF)",
                 "Sonderdienstmedaille Aufständische (SF)")),
    ("2270521", ("Euro Special Service Medal (EF)", "Sonderdienstmedaille Euro Forces (EF)")),
]

# Unlocks: code, picture hint, locked picture, description index.
UNLOCKS = [
    ("11", "DAO-12", "Image56", 6),
    ("22", "G3", "Image58", 2),
    ("33", "Jackhammer Mk3A1", "Image57", 4),
    ("44", "SA-80", "Image59", 5),
    ("55", "G36C", "Image60", 0),
    ("66", "PKM", "Image61", 3),
    ("77", "M95", "Image62", 1),
    ("88", "F2000 (SF)", "Image75", 9),
    ("99", "MP7 (SF)", "Image76", 11),
    ("111", "G36E (SF)", "Image77", 12),
    ("222", "SCAR-L (SF)", "Image79", 7),
    ("333", "MG-36 (SF)", "Image78", 10),
    ("444", "P90 (EF)", "Image69", 13),
    ("555", "L96A1 (EF)", "Image70", 8),
]

WEAPON_PROPERTIES = [
    ("Magazine capacity:", "Magazinkapazität:"),
    ("Extra magazines:", "Reservemagazine:"),
    ("Damage:", "Schaden:"),
    ("Rounds per minute:", "Schuss pro Minute:"),
    ("Reload time:", "Nachladezeit:"),
    ("Draw time:", "Ziehzeit:"),
    ("Fire modes:", "Feuermodi:"),
    ("Min deviation:", "Min. Streuung:"),
    ("Deviation stand / crouch / prone:", "Streuung stehend / hockend / liegend:"),
    ("Deviation mod (zoomed):", "Streuungsfaktor (gezoomt):"),
    ("Deviation added per shot:", "Streuungszuwachs pro Schuss:"),
    ("Recoil:", "Rückstoß:"),
    ("Zoom magnification (fold):", "Zoom-Vergrößerung (-fach):"),
    ("Recoil (zoomed):", "Rückstoß (gezoomt):"),
    ("Shots to kill non armor:", "Treffer bis Kill ohne Schutzweste:"),
    ("Shots to kill armor:", "Treffer bis Kill mit Schutzweste:"),
]
