#!/usr/bin/env python3
"""Writes the tour sessions under tests/sessions/ from the app's tables (as make_scenes.py reads
them from `soma describe --json`) and the scene layouts of make_scenes.py: one
tour of each scene (open the system from home, the model and its labels, every detail screen
and a few of its descriptions, the diseases, back to the menu, home), and one session that
reads the heart through completely.

    python3 tools/make_tours.py
"""
import os

import make_scenes as S

OUT = os.path.join(S.ROOT, "tests", "sessions")

# A drag of 40 pixels to the right turns the model (which starts turned 180 degrees about its
# vertical axis) by 20 more: half a degree a pixel. A pinch zooms and leaves it facing so.
FACING_AFTER_DRAG = "expect forward Canvas/Three_D_Body/Model 0.34202 0 -0.93969 0.001"
# Fingers opening by 20 pixels narrow the 60-degree view by half a degree a pixel (TouchPad1);
# the body's camera also carries PinchZoom, a tenth of a degree a pixel more (PinchZoom1 has
# no behaviour).
FOV_AFTER_PINCH = {"body": 48}


def buttons_of(cls):
    """(handler, panel field it shows) for every numbered button the selector screen has."""
    return [(S.handler_name(cls, k), S.panel_field(cls, S.panel_shown(cls, k)))
            for k in range(1, S.SELECTORS[cls][1] + 1) if S.panel_shown(cls, k)]


def opening(cls):
    panels, _, first = S.SELECTORS[cls]
    return S.panel_field(cls, 1 if first else panels)


def selector_lines(cls, path, sample):
    lines = ["expect only %s %s" % (cls, opening(cls))]
    chosen = buttons_of(cls)
    if sample:
        chosen = [chosen[0], chosen[len(chosen) // 2], chosen[-1]] if len(chosen) > 2 else chosen
    for handler, field in chosen:
        lines += ["tap %s/Buttons/%s" % (path, handler), "expect only %s %s" % (cls, field)]
    return lines


def detail_lines(system, manager, name, holds, handler):
    path = "Canvas/" + name
    lines = ["", "# detail screen %s" % name, "tap Canvas/MainMenu_Pannel/" + handler,
             "expect visible " + path, "expect hidden Canvas/MainMenu_Pannel"]
    if holds in S.SELECTORS:
        lines += selector_lines(holds, path, True)
    elif holds == "nerves":
        for part, cls in (("Nerves", "NervesButtonManager"), ("SpinalCord", "SpinalCardManager")):
            lines += selector_lines(cls, "%s/%s" % (path, part), True)
        lines += ["tap %s/SpinalCord/Close" % path, "expect hidden %s/SpinalCord" % path,
                  "expect visible %s/Nerves" % path]
    elif holds == "game":
        lines += ["expect only GameMANAGER bODY BackButton", "tap %s/bODY/DescriptionButton" % path,
                  "expect only GameMANAGER DescriptionPaneel", "tap %s/DescriptionPaneel/Back" % path,
                  "expect only GameMANAGER bODY BackButton", "tap %s/BackButton" % path,
                  "expect visible Canvas/MainMenu_Pannel", "expect hidden " + path]
        return lines
    elif holds == "browser":
        lines += ["expect none DiseasesScript"]
        for field, browser_handler in (S.BROWSER[0], S.BROWSER[-1]):
            lines += ["tap %s/Systems/%s" % (path, browser_handler), "expect only DiseasesScript " + field]
        lines += ["tap %s/Close" % path, "expect none DiseasesScript"]
    else:
        lines += ["expect visible %s/Text" % path]
        if holds == "walking":
            lines += ["expect visible %s/Walker" % path, "wait 1"]
    lines += ["tap %s/BackToMenu" % path, "expect visible Canvas/MainMenu_Pannel", "expect hidden " + path]
    return lines


def tour(index, system, manager, labels, color, details):
    diseases_field, diseases_handler, _, handlers = S.MANAGERS[manager]
    home_button = dict(S.HOME_SYSTEMS)[system]
    rows = S.LABELS[labels]
    lines = ["# A tour of the %s scene (written by tools/make_tours.py)." % system,
             "expect scene 0", "tap Canvas/Systems/" + home_button, "wait 0.2", "expect scene %d" % index,
             "expect visible Canvas/MainMenu_Pannel", "expect hidden Canvas/Three_D_Body",
             "", "# the model, its tip and its labels",
             "tap Canvas/MainMenu_Pannel/Three_D_Body_Button", "expect visible Canvas/Three_D_Body/Model",
             "expect hidden Canvas/MainMenu_Pannel", "expect none " + labels,
             "pointer down 540 960", "pointer move 40 0", "pointer up", FACING_AFTER_DRAG,
             "touch 390 900 -10 0 710 900 10 0", "frame", "touch none", "frame", FACING_AFTER_DRAG,
             "expect camera fov %s" % FOV_AFTER_PINCH.get(system, 50)]
    for field, handler in (rows[0], rows[len(rows) // 2], rows[-1]):
        lines += ["tap Canvas/Three_D_Body/Labels/Buttons/" + handler, "expect only %s %s" % (labels, field)]
    lines += ["tap Canvas/Three_D_Body/Tip/Close", "expect hidden Canvas/Three_D_Body/Tip",
              "tap Canvas/Three_D_Body/BackToMenu", "expect visible Canvas/MainMenu_Pannel",
              "expect hidden Canvas/Three_D_Body"]
    for name, holds in details:
        lines += detail_lines(system, manager, name, holds, handlers[name])
    first_selector = next(((n, h) for n, h in details if h in S.SELECTORS), None)
    if first_selector:
        name, cls = first_selector
        last_field = buttons_of(cls)[-1][1]
        lines += ["", "# a detail screen opened again shows the description the learner left",
                  "tap Canvas/MainMenu_Pannel/" + handlers[name], "expect only %s %s" % (cls, last_field),
                  "tap Canvas/%s/BackToMenu" % name]
    lines += ["", "# the diseases", "tap Canvas/MainMenu_Pannel/" + diseases_handler,
              "expect visible Canvas/%s/Disease1" % diseases_field, "expect visible Canvas/%s/Disease5" % diseases_field,
              "tap Canvas/%s/BackToMenu" % diseases_field, "expect visible Canvas/MainMenu_Pannel",
              "", "# home", "tap Canvas/MainMenu_Pannel/BackToHome_Button", "frame", "expect scene 0",
              "expect visible Canvas/Systems/" + home_button]
    return lines


def read_through():
    """Every description, label and disease of the heart, in order."""
    cls, labels = "HeartButtonManager", "HEARTButtonsMenu"
    lines = ["# Reads the heart through completely: every description panel, every label, every",
             "# disease (written by tools/make_tours.py).",
             "tap Canvas/Systems/Heart", "wait 0.2", "expect scene 3",
             "expect visible Canvas/MainMenu_Pannel/Title", "expect visible Canvas/MainMenu_Pannel/Intro",
             "tap Canvas/MainMenu_Pannel/HeartDetail_Button", "expect visible Canvas/Heart_Pannel/Header",
             "expect only %s %s" % (cls, opening(cls)), "expect visible Canvas/Heart_Pannel/OneTEXT/Text"]
    for handler, field in buttons_of(cls):
        lines += ["tap Canvas/Heart_Pannel/Buttons/" + handler, "expect only %s %s" % (cls, field),
                  "expect visible Canvas/Heart_Pannel/%s/Title" % field, "expect visible Canvas/Heart_Pannel/%s/Text" % field]
    lines += ["tap Canvas/Heart_Pannel/BackToMenu", "tap Canvas/MainMenu_Pannel/Three_D_Body_Button"]
    for field, handler in S.LABELS[labels]:
        lines += ["tap Canvas/Three_D_Body/Labels/Buttons/" + handler, "expect only %s %s" % (labels, field),
                  "expect visible Canvas/Three_D_Body/Labels/Panels/%s/Text" % field]
    lines += ["tap Canvas/Three_D_Body/BackToMenu", "tap Canvas/MainMenu_Pannel/Diseases_Button"]
    lines += ["expect visible Canvas/Diseases_Pannel/Disease%d/Text" % i for i in range(1, 6)]
    lines += ["tap Canvas/Diseases_Pannel/BackToMenu", "tap Canvas/MainMenu_Pannel/BackToHome_Button", "frame",
              "expect scene 0"]
    return lines


def main():
    args = S.arguments("Writes the tour sessions of the shipped scenes.", OUT)
    S.load_tables(args.soma)
    out = args.out
    os.makedirs(out, exist_ok=True)
    for entry in S.SYSTEMS:
        with open(os.path.join(out, "tour-%02d-%s.session" % (entry[0], entry[1])), "w") as f:
            f.write("\n".join(tour(*entry)) + "\n")
    with open(os.path.join(out, "read-heart.session"), "w") as f:
        f.write("\n".join(read_through()) + "\n")
    print("wrote %d sessions to %s" % (len(S.SYSTEMS) + 1, out))


if __name__ == "__main__":
    main()
