"""Requirement lines of every badge level, ribbon and medal, English and German.

Badges have three lines per picture, ribbons and medals four; unused lines are
empty. Picture index of a badge = 4 x badge + level, where level 0 is the grey
base picture of a badge not yet earned: its lines are those of the basic level,
the first level the player can earn.

The figures are the game's award criteria as far as they are publicly known; the
per-round criteria cannot be measured from the statistics and only show as text.
"""

from . import catalogue as cat


class Line(tuple):
    """An (English, German) text pair with the requirement row that measures it:
    (code, needed, key) as written to data/*.csv. A row with an empty key has no gauge;
    such lines are criteria of a single round, which the statistics do not record."""

    def __new__(cls, en, de, req=("", "", "")):
        self = super().__new__(cls, (en, de))
        self.req = tuple(str(x) for x in req)
        return self


def line(en, de, req=("", "", "")):
    return Line(en, de, req)


# Ids inside the statistics service's numbered column keys.
KIT = {"Anti-Tank": 0, "Assault": 1, "Engineer": 2, "Medic": 3, "Spec Ops": 4, "Support": 5, "Sniper": 6}
WEAPON = {"Pistol": 5, "Knife": 9, "Explosives": 11}
VEHICLE = {"armor": 0, "jets": 1, "air defense": 2, "helicopters": 3, "transport vehicles": 4,
           "ground defense": 6}
ARMY = {"USMC": 0, "MEC": 1, "PLA": 2, "Navy SEALs": 3, "SAS": 4, "Spetsnaz": 5,
        "MEC Special Forces": 6, "Rebels": 7, "Insurgents": 8, "Euro Forces": 9}
DEPLOYABLE = {"Flash and tear gas grenade": 6, "Grappling hook": 7, "Zip line": 8}
# Maps (ids) of the two service ribbons that ask for every map of a region.
FAR_EAST_MAPS = [100, 101, 102, 103, 105, 601]
MIDDLE_EAST_MAPS = [0, 1, 2, 3, 4, 5, 6, 12]


# --- building blocks -------------------------------------------------------------

def kit_round(n, sf=False):
    if sf:
        return line(f"Kills with the kit in one round (SF map): {n}",
                    f"Kills mit dem Kit in einer Runde (SF-Karte): {n}")
    return line(f"Kills with the kit in one round: {n}", f"Kills mit dem Kit in einer Runde: {n}")


def kit_time(hours, kit):
    return line(f"Total time in kit: {hours}h", f"Gesamtzeit im Kit: {hours} Std.",
                ("t", hours, f"ktm-{KIT[kit]}"))


def round_kills(what_en, what_de, n):
    return line(f"{what_en} kills in one round: {n}", f"Kills ({what_de}) in einer Runde: {n}")


def total_kills(what_en, what_de, n):
    return line(f"Total {what_en.lower()} kills: {n}", f"Kills ({what_de}) insgesamt: {n}",
                ("k", n, f"wkl-{WEAPON[what_en]}"))


def total_time(what_en, what_de, hours):
    return line(f"Total time in {what_en}: {hours}h", f"Gesamtzeit ({what_de}): {hours} Std.",
                ("t", hours, f"vtm-{VEHICLE[what_en]}"))


def round_points(what_en, what_de, n):
    return line(f"{what_en} points in one round: {n}", f"{what_de} in einer Runde: {n}")


def total_points(what_en, what_de, n, column):
    return line(f"Total {what_en.lower()} points: {n}", f"{what_de} insgesamt: {n}", ("p", n, column))


def round_uses(what_en, what_de, n):
    return line(f"{what_en} uses in one round: {n}", f"{what_de} in einer Runde: {n}")


def total_uses(what_en, what_de, n):
    return line(f"Total {what_en.lower()} uses: {n}", f"{what_de} insgesamt: {n}",
                ("d", n, f"de-{DEPLOYABLE[what_en]}"))


def playing_time(hours):
    return line(f"Total playing time: {hours}h", f"Gesamtspielzeit: {hours} Std.", ("t", hours, "time"))


def round_time(what_en, what_de, minutes):
    return line(f"Time {what_en} in one round: {minutes} min",
                f"Zeit {what_de} in einer Runde: {minutes} Min.")


def army_time(army_en, army_de, hours):
    return line(f"Total time with the {army_en}: {hours}h",
                f"Gesamtzeit {army_de}: {hours} Std.", ("t", hours, f"atm-{ARMY[army_en]}"))


def army_wins(army_en, army_de, n):
    return line(f"Rounds won with the {army_en}: {n}", f"Gewonnene Runden {army_de}: {n}",
                ("w", n, f"awn-{ARMY[army_en]}"))


def kit_badges(level_en, level_de):
    return line(f"All nine kit combat badges at {level_en} level",
                f"Alle neun Kampfabzeichen der Kits mindestens auf Stufe {level_de}", ("b", 9, level_en))


def every_map(en, de, maps):
    return line(en, de, ("m", len(maps), ",".join(f"mtm-{m}" for m in maps)))


def commander_time(hours):
    return line(f"Total time as commander: {hours}h", f"Gesamtzeit als Kommandant: {hours} Std.",
                ("t", hours, "tcdr"))


# --- badges ------------------------------------------------------------------------

def _kit_badge(kit):
    return [[kit_round(5)],
            [kit_time(10, kit), kit_round(20)],
            [kit_time(100, kit), kit_round(40)]]


def _sf_kit_badge(kit):
    return [[kit_round(5, sf=True)],
            [kit_time(20, kit), kit_round(10, sf=True)],
            [kit_time(50, kit), kit_round(20, sf=True)]]


def _weapon_badge(en, de, r1, total2, r2, total3, r3):
    return [[round_kills(en, de, r1)],
            [total_kills(en, de, total2), round_kills(en, de, r2)],
            [total_kills(en, de, total3), round_kills(en, de, r3)]]


def _vehicle_badge(en_kills, de_kills, en_time, de_time, r1, h2, r2, h3, r3):
    return [[round_kills(en_kills, de_kills, r1)],
            [total_time(en_time, de_time, h2), round_kills(en_kills, de_kills, r2)],
            [total_time(en_time, de_time, h3), round_kills(en_kills, de_kills, r3)]]


def _points_badge(en, de_round, de_total, column, r1, total2, r2, total3, r3):
    return [[round_points(en, de_round, r1)],
            [total_points(en, de_total, total2, column), round_points(en, de_round, r2)],
            [total_points(en, de_total, total3, column), round_points(en, de_round, r3)]]


def _uses_badge(en, de, r1, total2, r2, total3, r3):
    return [[round_uses(en, de, r1)],
            [total_uses(en, de, total2), round_uses(en, de, r2)],
            [total_uses(en, de, total3), round_uses(en, de, r3)]]


# Lines of levels 1, 2 and 3 of each badge, in catalogue order.
BADGE_LEVELS = [
    _kit_badge("Engineer"),  # 0 Engineer Combat Badge
    _kit_badge("Sniper"),  # 1 Sniper
    _kit_badge("Medic"),  # 2 Medic
    _kit_badge("Spec Ops"),  # 3 Spec Ops
    _kit_badge("Assault"),  # 4 Assault
    _kit_badge("Anti-Tank"),  # 5 Anti-Tank
    _kit_badge("Support"),  # 6 Support
    _weapon_badge("Knife", "Messer", 7, 50, 10, 100, 15),
    _weapon_badge("Pistol", "Pistole", 5, 50, 7, 500, 18),
    _vehicle_badge("Ground defense", "Bodenverteidigung", "ground defense", "Bodenverteidigung",
                   10, 10, 20, 50, 30),
    _weapon_badge("Explosives", "Sprengstoff", 5, 50, 10, 500, 20),
    [[line("Command score in one round: 40", "Kommandopunkte in einer Runde: 40")],
     [commander_time(50),
      line("Command score in one round: 60", "Kommandopunkte in einer Runde: 60")],
     [commander_time(200),
      line("Command score in one round: 100", "Kommandopunkte in einer Runde: 100")]],
    _points_badge("Repair", "Reparaturpunkte", "Reparaturpunkte", "rpar", 10, 500, 25, 2500, 50),
    _points_badge("Heal", "Heilpunkte", "Heilpunkte", "heal", 10, 500, 25, 2500, 50),
    _points_badge("Resupply", "Versorgungspunkte", "Versorgungspunkte", "rsup", 10, 500, 25, 2500, 50),
    _vehicle_badge("Air defense", "Flugabwehr", "air defense", "Flugabwehr", 10, 10, 20, 50, 30),
    _vehicle_badge("Armor", "Panzer", "armor", "Panzer", 12, 24, 20, 100, 30),
    _vehicle_badge("Jet", "Jet", "jets", "Jets", 12, 24, 20, 100, 30),
    _vehicle_badge("Helicopter", "Hubschrauber", "helicopters", "Hubschrauber", 12, 24, 20, 100, 30),
    _vehicle_badge("Transport vehicle", "Transportfahrzeug", "transport vehicles",
                   "Transportfahrzeuge", 5, 24, 10, 100, 20),
    _sf_kit_badge("Engineer"),  # 20 Engineer (SF)
    _sf_kit_badge("Sniper"),  # 21 Sniper (SF)
    _sf_kit_badge("Medic"),  # 22 Medic (SF)
    _sf_kit_badge("Spec Ops"),  # 23 Spec Ops (SF)
    _sf_kit_badge("Assault"),  # 24 Assault (SF)
    _sf_kit_badge("Anti-Tank"),  # 25 Anti-Tank (SF)
    _sf_kit_badge("Support"),  # 26 Support (SF)
    _uses_badge("Flash and tear gas grenade", "Blend- und Tränengasgranaten", 5, 100, 10, 500, 20),
    _uses_badge("Grappling hook", "Enterhaken-Einsätze", 5, 50, 10, 200, 15),
    _uses_badge("Zip line", "Seilrutschen-Einsätze", 5, 50, 10, 200, 15),
]

assert len(BADGE_LEVELS) == len(cat.BADGES) == 30


def badge_lines():
    """arbadesc: 120 pictures x 3 lines; the base picture repeats the basic level."""
    out = []
    for levels in BADGE_LEVELS:
        for lines in [levels[0]] + levels:
            out.append(_pad(lines, 3))
    return out


# --- ribbons -----------------------------------------------------------------------

RIBBON_LINES = [
    # 0 Air Defense Ribbon
    [round_kills("Air defense", "Flugabwehr", 12), playing_time(10)],
    # 1 Ground Defense Ribbon
    [round_kills("Ground defense", "Bodenverteidigung", 12), playing_time(10)],
    # 2 Infantry Officer Ribbon
    [round_time("as squad leader", "als Truppführer", 15),
     line("Squad leader points in one round: 30", "Truppführerpunkte in einer Runde: 30")],
    # 3 Staff Officer Ribbon
    [round_time("as commander", "als Kommandant", 28),
     line("Command score in one round: 50", "Kommandopunkte in einer Runde: 50")],
    # 4 Aerial Service Ribbon
    [total_time("jets", "Jets", 50), round_kills("Jet", "Jet", 15)],
    # 5 Armored Service Ribbon
    [total_time("armor", "Panzer", 50), round_kills("Armor", "Panzer", 20)],
    # 6 Crew Service Ribbon
    [line("Driver assists in one round: 5", "Fahrerunterstützungen in einer Runde: 5"),
     round_kills("Vehicle", "Fahrzeug", 10)],
    # 7 Distinguished Service Ribbon
    [round_time("as commander", "als Kommandant", 15),
     round_time("as squad leader", "als Truppführer", 15),
     round_time("as squad member", "als Truppmitglied", 15)],
    # 8 Far East Service Ribbon
    [every_map("Every Far East (PLA) map played", "Jede Fernost-Karte (PLA) gespielt", FAR_EAST_MAPS),
     army_time("PLA", "bei der PLA", 50)],
    # 9 Middle East Service Ribbon
    [every_map("Every Middle East (MEC) map played", "Jede Nahost-Karte (MEC) gespielt", MIDDLE_EAST_MAPS),
     army_time("MEC", "bei der MEC", 50)],
    # 10 Helicopter Service Ribbon
    [total_time("helicopters", "Hubschrauber", 50), round_kills("Helicopter", "Hubschrauber", 15)],
    # 11 Meritorious Unit Ribbon
    [round_time("in one squad", "im selben Trupp", 20),
     line("Teamwork score in one round: 40", "Teamwork-Punkte in einer Runde: 40")],
    # 12 Valorous Merit Ribbon
    [line("Kill assists in one round: 5", "Kill-Unterstützungen in einer Runde: 5"),
     line("Revives in one round: 5", "Wiederbelebungen in einer Runde: 5")],
    # 13 Airborne Ribbon
    [line("Time in the air with the parachute in one round: 10 s",
          "Zeit am Fallschirm in einer Runde: 10 s")],
    # 14 Combat Action Ribbon
    [line("Kill streak in one round: 8", "Kill-Serie in einer Runde: 8"),
     line("Kills in one round: 10", "Kills in einer Runde: 10")],
    # 15 Good Conduct Ribbon
    [line("Kills in one round: 20", "Kills in einer Runde: 20"),
     line("No team kills or team damage in that round", "Keine Teamkills und kein Teamschaden in dieser Runde")],
    # 16 Legion of Merit Ribbon
    [playing_time(250), line("Kills in one round: 30", "Kills in einer Runde: 30"),
     line("Kill assists in one round: 5", "Kill-Unterstützungen in einer Runde: 5")],
    # 17 War College Ribbon
    [commander_time(100),
     line("Total command score: 10000", "Kommandopunkte insgesamt: 10000", ("p", 10000, "cmsc")),
     line("Rounds won as commander: 10", "Als Kommandant gewonnene Runden: 10")],
    # 18 U.S. Navy Seals Service Ribbon (SF)
    [army_time("Navy SEALs", "bei den Navy SEALs", 50), round_kills("Navy SEAL", "Navy SEAL", 15)],
    # 19 British SAS Service Ribbon (SF)
    [army_time("SAS", "beim SAS", 50), round_kills("SAS", "SAS", 15)],
    # 20 Russian Spetsnaz Service Ribbon (SF)
    [army_time("Spetsnaz", "bei den Speznas", 50), round_kills("Spetsnaz", "Speznas", 15)],
    # 21 MEC Special Forces Service Ribbon (SF)
    [army_time("MEC Special Forces", "bei den MEC-Spezialkräften", 50),
     round_kills("MEC Special Forces", "MEC-Spezialkräfte", 15)],
    # 22 Rebels Service Ribbon (SF)
    [army_time("Rebels", "bei den Rebellen", 50), round_kills("Rebel", "Rebellen", 15)],
    # 23 Insurgent Forces Service Ribbon (SF)
    [army_time("Insurgents", "bei den Aufständischen", 50), round_kills("Insurgent", "Aufständische", 15)],
    # 24 Crew Specialist Ribbon (SF)
    [line("Driver assists in one round (SF map): 5", "Fahrerunterstützungen in einer Runde (SF-Karte): 5"),
     line("Vehicle kills in one round (SF map): 10", "Kills (Fahrzeug) in einer Runde (SF-Karte): 10")],
    # 25 Armored Transport Specialist Ribbon (SF)
    [line("Time in armored transports in one round (SF map): 10 min",
          "Zeit in Schützenpanzern in einer Runde (SF-Karte): 10 Min."),
     line("Road kills in one round (SF map): 5", "Überfahren in einer Runde (SF-Karte): 5")],
    # 26 North American Service Ribbon (AF)
    [line("Total time on Armored Fury maps: 50h", "Gesamtzeit auf Armored-Fury-Karten: 50 Std.",
          ("st", 50, "AF")),
     line("Kills in one round (AF map): 20", "Kills in einer Runde (AF-Karte): 20")],
    # 27 Helo Specialist Ribbon (SF)
    [line("Helicopter kills in one round (SF map): 10",
          "Kills (Hubschrauber) in einer Runde (SF-Karte): 10"),
     total_time("helicopters", "Hubschrauber", 25)],
]

assert len(RIBBON_LINES) == len(cat.RIBBONS) == 28


# --- medals ------------------------------------------------------------------------

def _place(n_en, n_de):
    return [line(f"{n_en} place at the end of a round", f"{n_de} Platz am Ende einer Runde")]


def _army_medal(army_en, army_de, hours, wins, kills):
    return [army_time(army_en, army_de, hours), army_wins(army_en, army_de, wins),
            line(f"Kills in one round: {kills}", f"Kills in einer Runde: {kills}")]


def _sf_medal(army_en, army_de):
    return [army_time(army_en, army_de, 100),
            line("Kills in one round (SF map): 25", "Kills in einer Runde (SF-Karte): 25")]


MEDAL_LINES = [
    _place("1st", "1."),  # 0 Gold Star
    _place("2nd", "2."),  # 1 Silver Star
    _place("3rd", "3."),  # 2 Bronze Star
    # 3 Purple Heart
    [line("Deaths in one round: 20", "Tode in einer Runde: 20"),
     line("Kills in one round: 5", "Kills in einer Runde: 5")],
    # 4 Distinguished Service Medal
    [commander_time(100),
     line("Command score in one round: 70", "Kommandopunkte in einer Runde: 70")],
    # 5 Combat Infantry Medal
    [kit_badges("basic", "Basis"), playing_time(20)],
    # 6 Marksman Infantry Medal
    [kit_badges("veteran", "Veteran"), playing_time(50)],
    # 7 Sharpshooter Infantry Medal
    [kit_badges("expert", "Experte"), playing_time(100)],
    _army_medal("USMC", "beim USMC", 100, 50, 20),  # 8 Navy Cross
    _army_medal("MEC", "bei der MEC", 100, 50, 20),  # 9 Golden Scimitar
    _army_medal("PLA", "bei der PLA", 100, 50, 20),  # 10 People's Medallion
    # 11 Medal of Valor
    [line("Total score: 10000", "Punkte insgesamt: 10000", ("p", 10000, "scor")),
     line("Teamwork score in one round: 50", "Teamwork-Punkte in einer Runde: 50"),
     line("Kills in one round: 30", "Kills in einer Runde: 30")],
    # 12 Combat Action Medal
    [line("Kill streak in one round: 10", "Kill-Serie in einer Runde: 10"), playing_time(100)],
    # 13 Helicopter Medal
    [total_time("helicopters", "Hubschrauber", 100), round_kills("Helicopter", "Hubschrauber", 30)],
    # 14 Air Combat Medal
    [total_time("jets", "Jets", 100), round_kills("Jet", "Jet", 25)],
    # 15 Armor Combat Medal
    [total_time("armor", "Panzer", 100), round_kills("Armor", "Panzer", 25)],
    # 16 Good Conduct Medal
    [playing_time(50), line("Kills in one round: 25", "Kills in einer Runde: 25"),
     line("No team kills or team damage in that round", "Keine Teamkills und kein Teamschaden in dieser Runde")],
    # 17 Meritorious Service Medal
    [playing_time(250), line("Teamwork score in one round: 50", "Teamwork-Punkte in einer Runde: 50")],
    _sf_medal("Navy SEALs", "bei den Navy SEALs"),  # 18
    _sf_medal("SAS", "beim SAS"),  # 19
    _sf_medal("Spetsnaz", "bei den Speznas"),  # 20
    _sf_medal("MEC Special Forces", "bei den MEC-Spezialkräften"),  # 21
    _sf_medal("Rebels", "bei den Rebellen"),  # 22
    _sf_medal("Insurgents", "bei den Aufständischen"),  # 23
    # 24 Euro Special Service Medal (EF)
    [army_time("Euro Forces", "bei den Euro Forces", 100),
     line("Kills in one round (EF map): 25", "Kills in einer Runde (EF-Karte): 25")],
]

assert len(MEDAL_LINES) == len(cat.MEDALS) == 25


def _pad(lines, size):
    assert 1 <= len(lines) <= size, lines
    return list(lines) + [line("", "")] * (size - len(lines))


def ribbon_lines():
    return [_pad(lines, 4) for lines in RIBBON_LINES]


def medal_lines():
    return [_pad(lines, 4) for lines in MEDAL_LINES]


# --- requirement files -------------------------------------------------------------

REQUIREMENT_FILES = ["bareqs.csv", "rireqs.csv", "mereqs.csv"]


def requirement_rows(name):
    """(code, needed, key) per line, in the order of the file `name`: slot s of picture
    i is row slots x i + s, the same slot as the language text of that line."""
    lines = {"bareqs.csv": badge_lines, "rireqs.csv": ribbon_lines, "mereqs.csv": medal_lines}[name]()
    return [text.req for picture in lines for text in picture]


def requirement_file(name, date):
    """One row per line, each closed by ";", and the date as the last line."""
    rows = "".join(f"{code};{needed};{key};\r\n" for code, needed, key in requirement_rows(name))
    return rows + date
