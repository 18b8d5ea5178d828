#!/usr/bin/env python3
"""Writes the eleven scene files under scenes/ from the tables below: the home screen and one
scene per body system, laid out on the 1080 x 1920 portrait canvas. The scene files it writes
are committed; edit this script and run it again rather than editing them by hand.

    python3 tools/make_models.py     # first, if the models changed (the colliders fit them)
    python3 tools/make_scenes.py     # writes scenes/NN-name.json (reads build/default/soma's tables)
    build/default/soma lint          # checks them against the scripts and the string table
"""
import argparse
import collections
import glob
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
CLICK = "sounds/click.wav"

# --- organ detail selectors and label menus ---------------------------------------------------
# The names and shapes come from the C++ tables that the app runs on (`soma describe --json`),
# so a scene can only bind what the classes declare.
SELECTORS = {}   # class: (panels, numbered handlers, opening panel first?)
LABELS = {}      # class: [(label panel field, handler)] in declaration order
TABLES = {}      # class: the selector's table as described
LANGUAGES = []   # (content folder, LanguageChoice handler) of each language the home screen offers


def default_soma():
    return os.environ.get("SOMA_BINARY") or os.path.join(ROOT, "build", "default", "soma")


def load_tables(soma=None):
    """Reads the selector and label tables from the built program."""
    soma = soma or default_soma()
    if not os.path.isfile(soma):
        sys.exit("%s: not built; build soma first (cmake --build --preset default) or pass --soma PATH" % soma)
    described = json.loads(subprocess.run([soma, "describe", "--json"], check=True, capture_output=True, text=True).stdout)
    SELECTORS.clear(), LABELS.clear(), TABLES.clear()
    LANGUAGES[:] = [(language["code"], language["handler"]) for language in described["languages"]]
    for table in described["selectors"]:
        TABLES[table["class"]] = table
        SELECTORS[table["class"]] = (len(table["panels"]), len(table["handlers"]), table["opening_first"])
    for menu in described["label_menus"]:
        LABELS[menu["class"]] = [(row["panel"], row["handler"]) for row in menu["rows"]]


def panel_field(cls, k):
    return TABLES[cls]["panels"][k - 1]


def handler_name(cls, k):
    return TABLES[cls]["handlers"][k - 1]["name"]


def panel_shown(cls, k):
    """The panel number handler k shows, or None for a handler that shows no panel."""
    shows = TABLES[cls]["handlers"][k - 1]["shows"]
    return None if shows is None else shows + 1


def arguments(what, default_out):
    parser = argparse.ArgumentParser(description=what)
    parser.add_argument("--soma", default=None, help="the built soma program (default: build/default/soma)")
    parser.add_argument("--out", default=default_out, help="the folder to write (default: %(default)s)")
    return parser.parse_args()


# --- the string table: every "@key" a scene names must be there -----------------------------
CONTENT = {}
for path in sorted(glob.glob(os.path.join(ROOT, "content", "en", "*.json"))):
    with open(path) as f:
        CONTENT.update(json.load(f))
# The Latin term of each named structure (null where a title names none); the table holds it
# as the text "<structure key>.latin".
LATIN = {}
for path in sorted(glob.glob(os.path.join(ROOT, "content", "latin", "*.json"))):
    with open(path) as f:
        LATIN.update(json.load(f))
MISSING = []


def key(name):
    if name not in CONTENT and not (name.endswith(".latin") and LATIN.get(name[:-len(".latin")])):
        MISSING.append(name)
    return "@" + name


# A button's note of the panel it shows: read by the routes, never written to a scene file.
OPENS = "_opens"

# --- building blocks ------------------------------------------------------------------------
class Node(dict):
    """One scene object; children get their reading order in the order they are added."""

    def add(self, child):
        children = self.setdefault("children", [])
        if "ui" in child and "order" not in child["ui"]:
            child["ui"]["order"] = sum(1 for c in children if "ui" in c)
        children.append(child)
        return child


def obj(name, active=True, **extra):
    node = Node(name=name)
    if not active:
        node["active"] = False
    node.update(extra)
    return node


def panel(name, rect, active=True, **extra):
    return obj(name, active, ui={"kind": "panel", "rect": rect}, **extra)


def text(name, rect, content, style="body"):
    return obj(name, ui={"kind": "text", "rect": rect, "text": content, "style": style})


def button(name, rect, caption, *calls, active=True, opens=None):
    """A button calling `calls` in order; `opens` is the panel path it shows, for the routes."""
    taps = [{"target": target, "call": call} for target, call in calls]
    node = obj(name, active, ui={"kind": "button", "rect": rect, "text": caption, "style": "caption", "on_tap": taps})
    if opens:
        node[OPENS] = opens
    return node


def script(cls, **fields):
    entry = {"class": cls}
    if fields:
        entry["fields"] = fields
    return entry


def described(name, rect, title_key, text_key, active=True):
    """A description panel: a title over a body text, both from the string table; a named
    structure's Latin term is a second line under its title."""
    x, y, w, h = rect
    node = panel(name, rect, active)
    node.add(text("Title", [x + 20, y + 10, w - 40, 70], key(title_key), "title"))
    structure = title_key[:-len(".title")]
    top = y + 90
    if LATIN.get(structure):
        node.add(text("Term", [x + 20, y + 72, w - 40, 68], key(structure + ".latin"), "caption"))  # two lines for a long term
        top = y + 140
    node.add(text("Text", [x + 20, top, w - 40, y + h - 10 - top], key(text_key)))
    return node


CANVAS = [0, 0, 1080, 1920]
HEADER = [40, 40, 1000, 110]
BOTTOM = [140, 1600, 800, 110]   # the back-to-menu button; the banner sits below 1750
STEPPED_BOTTOM = [320, 1600, 440, 110]  # the same between a selector's Previous and Next


def scene_file(name, roots):
    return {"$schema": "scene.schema.json", "name": name, "objects": roots}


def audio():
    return obj("Audio", sound_source={"volume": 1.0})


# --- selectors and label menus --------------------------------------------------------------
def fill_selector(node, path, cls, top, height, columns=4, steps=None):
    """Adds a selector's description panels and numbered buttons to `node` (at `path`) inside
    the band from `top` of `height` pixels; returns the selector's field values. `steps` places
    the Previous and Next controls that read the descriptions in the grid's order."""
    panels, handlers, first = SELECTORS[cls]
    fields = {}
    button_rows = -(-sum(1 for k in range(1, handlers + 1) if panel_shown(cls, k)) // columns)
    grid_height = button_rows * 110
    description = [40, top, 1000, height - grid_height - 20]
    opening = 1 if first else panels
    for k in range(1, panels + 1):
        field = panel_field(cls, k)
        node.add(described(field, description, "organs.%s.%d.title" % (cls, k), "organs.%s.%d.text" % (cls, k), k == opening))
        fields[field] = "%s/%s" % (path, field)
    grid = node.add(panel("Buttons", [40, top + height - grid_height, 1000, grid_height]))
    width = (1000 - (columns - 1) * 10) // columns
    slot = 0
    for k in range(1, handlers + 1):
        shown = panel_shown(cls, k)
        if shown is None:
            continue   # a handler that shows no panel gets no button
        row, column = divmod(slot, columns)
        slot += 1
        rect = [40 + column * (width + 10), top + height - grid_height + row * 110, width, 100]
        grid.add(button(handler_name(cls, k), rect, key("organs.%s.%d.title" % (cls, shown)), (path, "%s.%s" % (cls, handler_name(cls, k))),
                        opens="%s/%s" % (path, panel_field(cls, shown))))
    if steps:
        add_stepper(node, path, grid, steps)
    return fields


# Where a selector's Previous and Next controls go, and how long their captions are.
Steps = collections.namedtuple("Steps", "previous next short")
SCREEN_STEPS = Steps([40, 1600, 260, 110], [780, 1600, 260, 110], False)  # beside the back-to-menu button


def add_stepper(node, path, grid, steps):
    """The Previous and Next controls: the grid carries the stepper that presses its buttons."""
    grid_path = path + "/Buttons"
    caption = "common.step_%s_short" if steps.short else "common.step_%s"
    node.add(button("Previous", steps.previous, key(caption % "previous"), (grid_path, "DescriptionStepper.Previous")))
    node.add(button("Next", steps.next, key(caption % "next"), (grid_path, "DescriptionStepper.Next")))
    grid["scripts"] = [script("DescriptionStepper", Buttons=grid_path, PreviousButton=path + "/Previous", NextButton=path + "/Next")]


def close_call(cls):
    return TABLES[cls]["back"]


def label_menu(path, cls):
    """The label menu of a model view: a column of structure buttons and one label per structure."""
    rows = LABELS[cls]
    node = panel("Labels", [20, 170, 1040, 1420])
    node.add(text("Heading", [20, 170, 330, 60], key("common.labels"), "title"))
    shown = node.add(panel("Panels", [380, 1250, 680, 330]))
    # Rows as tall as the column allows (it may reach the back button's band), for two-line names.
    pitch = min(84, (1580 - 240) // max(1, len(rows)))
    column = node.add(panel("Buttons", [20, 240, 330, len(rows) * pitch]))
    fields = {}
    for i, (field, handler) in enumerate(rows):
        shown.add(described(field, [380, 1250, 680, 330], "labels.%s.%s.title" % (cls, field), "labels.%s.%s.text" % (cls, field), active=False))
        fields[field] = "%s/Panels/%s" % (path, field)
        column.add(button(handler, [20, 240 + i * pitch, 330, pitch - 6], key("labels.%s.%s.title" % (cls, field)), (path, "%s.%s" % (cls, handler)),
                          opens="%s/Panels/%s" % (path, field)))
    node["scripts"] = [script(cls, **fields)]
    return node


# --- models made of named parts ---------------------------------------------------------------
# The part of its system's model that each label names (label panel field -> part name).
LABEL_PARTS = {
    "BodyButtonsMenu": {
        "headTEXT": "head", "faceTEXT": "face", "neckTEXT": "neck", "armTEXT": "arm", "elbowTEXT": "elbow",
        "forearmTEXT": "forearm", "handEXT": "hand", "thighTEXT": "thigh", "legTEXT": "leg", "footTEXT": "foot",
        "shoulderTEXT": "shoulder", "thoraxTEXT": "thorax", "upperlimbTEXT": "upper_limb", "wrestTEXT": "wrist",
        "lowerlimbTEXT": "lower_limb", "kneeTEXT": "knee", "ankleTEXT": "ankle", "toeTEXT": "toe"},
    "CirculatoryButtonsMenu": {
        "ExternlCroticArtryTEXT": "external_carotid_artery", "InternlCarticArtryTEXT": "internal_carotid_artery",
        "SubclvianArtryTEXT": "subclavian_artery", "PulmonaryVeinTEXT": "pulmonary_vein",
        "BracialArtryTEXT": "brachial_artery", "RadialArtryTEXT": "radial_artery", "IliacArtryEXT": "iliac_artery",
        "FemoralArtryTEXT": "femoral_artery", "AnteriorTibiaArtryTEXT": "anterior_tibial_artery",
        "PosteriorTibiaArtryTEXT": "posterior_tibial_artery", "PosteriorTibiaVeinTEXT": "posterior_tibial_vein",
        "GraetSAPHENOUSvEINTEXT": "great_saphenous_vein", "FemoralVeinTEXT": "femoral_vein",
        "IliacVeinTEXT": "iliac_vein", "RenalVeinTEXT": "renal_vein", "InferiorVeinTEXT": "inferior_vena_cava",
        "CephalicVeinTEXT": "cephalic_vein", "PulmonaryArtryTEXT": "pulmonary_artery",
        "SuperiorVanaCavaTEXT": "superior_vena_cava", "SubclavianVeinTEXT": "subclavian_vein",
        "InnerJgularVeinTEXT": "internal_jugular_vein", "ExternlJagularVeinText": "external_jugular_vein"},
    "DigestiveButtonsMenu": {
        "OesoTEXT": "oesophagus", "StomchTEXT": "stomach", "LiverTEXT": "liver", "S_IntestinTEXT": "small_intestine",
        "L_IntestinTEXT": "large_intestine", "RectunTEXT": "rectum", "AnusTEXT": "anus"},
    "HEARTButtonsMenu": {
        "AortaTEXT": "aorta", "S_vanCavaTEXT": "superior_vena_cava", "RightAtriumTEXT": "right_atrium",
        "RightVentriclTEXT": "right_ventricle", "I_vanaCavaTEXT": "inferior_vena_cava",
        "PulmonaryTrunkTEXT": "pulmonary_trunk", "LeftAtriumTEXT": "left_atrium",
        "PulmonaryVeinsTEXT": "pulmonary_veins", "LeftVentricleTEXT": "left_ventricle"},
    "LUNGSButtonsMenu": {
        "SuperiorRightTEXT": "superior_right_lobe", "MidlLobTEXT": "middle_right_lobe",
        "InfriorRightTEXT": "inferior_right_lobe", "TracheaTEXT": "trachea", "SupriorLeftTEXT": "superior_left_lobe",
        "RghtMainBrounchesTEXT": "right_main_bronchus", "LobrBrounchesTEXT": "lobar_bronchi",
        "SgmntedBrounchsTEXT": "segmental_bronchi", "InferiorLeftTEXT": "inferior_left_lobe"},
    "MuscularButtonsMenu": {
        "DetoidTEXT": "deltoid", "pectorialisTEXT": "pectoralis_major", "brachioradialisTEXT": "brachioradialis",
        "abdominalExternalTEXT": "external_oblique", "ilioopsoasTEXT": "iliopsoas", "quadrecipsTEXT": "quadriceps",
        "peroneusLongusEXT": "fibularis_longus", "tibialisAnteriorTEXT": "tibialis_anterior",
        "rotatorCuffTEXT": "rotator_cuff", "BicepBrachieTEXT": "biceps_brachii", "pronatorteresTEXT": "pronator_teres",
        "rectusBDOMINESTEXT": "rectus_abdominis", "ADDUCTORMUSCLESTEXT": "adductor_muscles",
        "PERONEUSBREVESTEXT": "fibularis_brevis", "BRACHIALISTEXT": "brachialis"},
    "NervesButtonsMenu": {
        "brainTEXT": "brain", "cervicalTEXT": "cervical_nerves", "thoracicTEXT": "thoracic_nerves",
        "lumberTEXT": "lumbar_nerves", "sacralTEXT": "sacral_nerves", "spinalTEXT": "spinal_cord",
        "sciaticTEXT": "sciatic_nerve", "perphrlLegTEXT": "leg_nerves"},
    "ReproductiveSystemMenu": {
        "FallopianTubeTEXT": "fallopian_tube", "ovaryTEXT": "ovary", "vaginaTEXT": "vagina", "uterusTEXT": "uterus",
        "cervixTEXT": "cervix", "valveTEXT": "vulva"},
    "SkeletonButtonsMenu": {
        "CranuimTEXT": "cranium", "facialTEXT": "facial_bones", "clavicalTEXT": "clavicle", "scapulaTEXT": "scapula",
        "sternumTEXT": "sternum", "humerousTEXT": "humerus", "ribcageEXT": "rib_cage", "backboneTEXT": "backbone",
        "radiusTEXT": "radius", "ulnaTEXT": "ulna", "carpalsTEXT": "carpals", "metacarpalsTEXT": "metacarpals",
        "phanalngs1TEXT": "hand_phalanges", "tarsalTEXT": "tarsals", "metatarsalsTEXT": "metatarsals",
        "fibulaTEXT": "fibula", "tibiaTEXT": "tibia", "patellaTEXT": "patella", "femurTEXT": "femur",
        "pelvicTEXT": "pelvis", "ThoraxText": "bony_thorax"},
    "UrinarySystemButtonsMenu": {
        "InfVenaCavTEXT": "inferior_vena_cava", "AbdominlAortaTEXT": "abdominal_aorta", "KidneyTEXT": "kidney",
        "RenalVeinTEXT": "renal_vein", "UreterTEXT": "ureter", "BladderTEXT": "bladder", "UrethraTEXT": "urethra"},
}

# Where a model view draws its model: its middle at this world point, fitted into this many
# world units (the camera sees about 6.5 x 11.5 units at the model's depth), right of the
# label column and above the label card.
MODEL_MIDDLE = (0.6, 1.3)
MODEL_FIT = (3.6, 5.4)


def model_file(system):
    """The parts of a system's .glb (node name -> bounds) and the bounds of the whole, in the
    file's own axes."""
    import struct
    with open(os.path.join(ROOT, "assets", "models", system + ".glb"), "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    document = json.loads(data[20:20 + length])
    parts = {}
    for node in document["nodes"]:
        accessor = document["accessors"][document["meshes"][node["mesh"]]["primitives"][0]["attributes"]["POSITION"]]
        parts[node["name"]] = (accessor["min"], accessor["max"])
    low = [min(b[0][i] for b in parts.values()) for i in range(3)]
    high = [max(b[1][i] for b in parts.values()) for i in range(3)]
    return parts, low, high


def model_object(system, labels, color, path):
    """The model: placed and scaled to fit its place, a collider round it for turning, and its
    parts as data (each with its text, and the label panel that names it)."""
    parts, low, high = model_file(system)
    size = [b - a for a, b in zip(low, high)]
    scale = round(min(MODEL_FIT[0] / size[0], MODEL_FIT[1] / size[1], 1.2), 3)
    middle = [(a + b) / 2 for a, b in zip(low, high)]
    # Turned half round to face the camera, the file's +x (the body's own left) lands on the
    # viewer's right; the engine reads the file with x mirrored, so its own centre is -x.
    position = [round(MODEL_MIDDLE[0] - scale * middle[0], 3), round(MODEL_MIDDLE[1] - scale * middle[1], 3), round(scale * middle[2], 3)]
    named = {part: field for field, part in LABEL_PARTS[labels].items()}
    missing = sorted(set(named) - set(parts))
    if missing:
        sys.exit("%s.glb lacks the parts its labels name: %s" % (system, ", ".join(missing)))
    entries = []
    for part in sorted(parts):
        if part in named:
            entry = {"name": part, "key": key_prefix("labels.%s.%s" % (labels, named[part])),
                     "label": "%s/Labels/Panels/%s" % (path, named[part])}
        else:
            entry = {"name": part, "key": key_prefix("parts.%s.%s" % (system, part))}
        entries.append(entry)
    mesh = {"model": "models/%s.glb" % system, "color": color, "parts": entries, "card": path + "/PartCard"}
    collider = {"center": [round(-middle[0], 3), round(middle[1], 3), round(middle[2], 3)], "size": [round(v, 3) for v in size]}
    return obj("Model", tag="Model", position=position, rotation=[0, 180, 0], scale=[scale] * 3, mesh=mesh,
               box_collider=collider, scripts=[script("TouchPad1")])


def key_prefix(prefix):
    """A content key prefix whose title and text the string table must hold."""
    key(prefix + ".title")
    key(prefix + ".text")
    return prefix


def part_card(path):
    """The card that names a tapped part: its title and one sentence, filled by the engine."""
    rect = [380, 1250, 680, 330]
    node = panel("PartCard", rect, active=False)
    node.add(text("Title", [400, 1260, 640, 70], key("parts.card.title"), "title"))
    node.add(text("Text", [400, 1340, 640, 230], key("parts.card.text")))
    return node


def model_view(system, manager, labels, color):
    """Three_D_Body: the model to turn, zoom and tap, the tip, the label menu, the card of a
    tapped part and the way back."""
    path = "Canvas/Three_D_Body"
    view = panel("Three_D_Body", CANVAS, active=False)
    view.add(text("Header", HEADER, key("systems.%s.title" % system), "title"))
    view.add(model_object(system, labels, color, path))
    # The tip sits in the band under the model (where a label's card shows), never over it.
    tip = view.add(panel("Tip", [380, 1250, 680, 330]))
    tip.add(text("Title", [400, 1256, 640, 64], key("home.walkthrough.2.title"), "title"))
    tip.add(text("Text", [400, 1318, 640, 170], key("home.walkthrough.2.text")))
    tip.add(button("Close", [400, 1494, 300, 76], key("common.close"), ("Canvas/Three_D_Body/Tip", "DestroyPannel.DestryPannel")))
    tip["scripts"] = [script("DestroyPannel", Pannel="Canvas/Three_D_Body/Tip")]
    view.add(label_menu(path + "/Labels", labels))
    view.add(part_card(path))
    view.add(button("BackToMenu", [380, 1600, 680, 110], key("common.back_to_menu"), ("Screens", manager + ".BackToMenu_Button")))
    return view


def diseases_panel(name, system, manager):
    node = panel(name, CANVAS, active=False)
    node.add(text("Header", HEADER, key("diseases.%s.title" % system), "title"))
    for i in range(1, 6):
        node.add(described("Disease%d" % i, [40, 170 + (i - 1) * 282, 1000, 272], "diseases.%s.%d.title" % (system, i), "diseases.%s.%d.text" % (system, i)))
    node.add(button("BackToMenu", BOTTOM, key("common.back_to_menu"), ("Screens", manager + ".BackToMenu_Button")))
    return node


# --- detail screens ---------------------------------------------------------------------------
def back_to_menu(manager, *first, rect=BOTTOM):
    """The way back from a detail screen: its own close operation(s), then the manager's menu."""
    return button("BackToMenu", rect, key("common.back_to_menu"), *first, ("Screens", manager + ".BackToMenu_Button"))


def selector_screen(name, system, manager, cls):
    """A detail screen whose own object carries the selector: closing it hides the screen, and
    the manager's next show of the screen brings it back where the learner left it."""
    path = "Canvas/" + name
    node = panel(name, CANVAS, active=False)
    node.add(text("Header", HEADER, key("systems.%s.panel.%s.title" % (system, name)), "title"))
    fields = fill_selector(node, path, cls, 170, 1410, steps=SCREEN_STEPS)
    node.add(back_to_menu(manager, (path, "%s.%s" % (cls, close_call(cls))), rect=STEPPED_BOTTOM))
    node["scripts"] = [script(cls, **fields)]
    return node


def plain_screen(name, system, manager, extra=()):
    path = "Canvas/" + name
    node = panel(name, CANVAS, active=False)
    node.add(text("Header", HEADER, key("systems.%s.panel.%s.title" % (system, name)), "title"))
    node.add(text("Text", [40, 170, 1000, 600], key("systems.%s.panel.%s.text" % (system, name))))
    for child in extra:
        node.add(child)
    node.add(back_to_menu(manager, (path, "HideDetail.Hide_Detail")))
    node["scripts"] = [script("HideDetail", Detail=path)]
    return node


def nerves_screen(name, system, manager):
    """The nervous system screen: the nerves selector above the spinal cord selector. Each part
    has its own close button (GetBack, Hide_Detail_Button), which hides that part for the rest of
    the visit and leaves the other one the screen."""
    path = "Canvas/" + name
    node = panel(name, CANVAS, active=False)
    node.add(text("Header", HEADER, key("systems.%s.panel.%s.title" % (system, name)), "title"))
    for part, cls, top in (("Nerves", "NervesButtonManager", 170), ("SpinalCord", "SpinalCardManager", 880)):
        part_path = "%s/%s" % (path, part)
        sub = node.add(panel(part, [40, top, 1000, 690]))
        sub.add(text("Heading", [40, top, 580, 60], key("organs.%s.title" % cls), "title"))
        steps = Steps([640, top, 100, 60], [750, top, 100, 60], True)  # in the heading's row, beside Close
        fields = fill_selector(sub, part_path, cls, top + 70, 610, columns=6, steps=steps)  # two selectors share the screen
        calls = [(part_path, "%s.%s" % (cls, close_call(cls)))]
        scripts = [script(cls, **fields)]
        sub.add(button("Close", [860, top, 180, 60], key("common.close"), *calls))
        sub["scripts"] = scripts
    node.add(back_to_menu(manager))
    return node


def game_screen(name, system, manager):
    """The body and its one description (GameMANAGER); its BackButton leads back to the menu."""
    path = "Canvas/" + name
    node = panel(name, CANVAS, active=False)
    node.add(text("Header", HEADER, key("systems.%s.panel.%s.title" % (system, name)), "title"))
    body = node.add(panel("bODY", [40, 170, 1000, 1400]))
    body.add(text("Title", [60, 180, 960, 80], key("body_overview.title"), "title"))
    # Raised a little, so that the feet stand clear of the Description button.
    body.add(obj("Figure", position=[0, 0.8, 0], rotation=[0, 180, 0], mesh={"model": "models/body.obj", "color": [0.85, 0.7, 0.6]}))
    body.add(button("DescriptionButton", [140, 1400, 800, 110], key("common.description"), (path, "GameMANAGER.DescriptionButton"),
                    opens=path + "/DescriptionPaneel"))
    node.add(described("DescriptionPaneel", [40, 170, 1000, 1200], "body_overview.description.title", "body_overview.description.text", active=False))
    node["children"][-1].add(button("Back", [140, 1400, 800, 110], key("common.back"), (path, "GameMANAGER.DescriptionBackButton")))
    node.add(button("BackButton", BOTTOM, key("common.back_to_menu"), ("Screens", manager + ".BackToMenu_Button")))
    node["scripts"] = [script("GameMANAGER", bODY=path + "/bODY", DescriptionPaneel=path + "/DescriptionPaneel",
                              BackButton=path + "/BackButton", Sound="Audio", ButtonClick=CLICK)]
    return node


BROWSER = [("skeletal", "Skeletal_Button"), ("muscular", "muscular_Button"), ("nervous", "nervous_Button"),
           ("respiratory", "respiratry_Button"), ("digestive", "digestive_Button"), ("circulatory", "circulatory_Button"),
           ("heart", "heart_Button"), ("excretory", "excretory_Button"), ("reproductive", "reproductive_Button")]


def browser_screen(name, system, manager):
    """DiseasesScript: a button per body system and the panel it shows."""
    path = "Canvas/" + name
    node = panel(name, CANVAS, active=False)
    node.add(text("Header", HEADER, key("diseases_browser.title"), "title"))
    grid = node.add(panel("Systems", [40, 170, 1000, 360]))
    for i, (field, handler) in enumerate(BROWSER):
        row, column = divmod(i, 3)
        grid.add(button(handler, [40 + column * 340, 170 + row * 120, 320, 100], key("diseases_browser.%s.title" % field), (path, "DiseasesScript." + handler),
                        opens="%s/Panels/%s" % (path, field)))
    shown = node.add(panel("Panels", [40, 560, 1000, 880]))
    for field, _ in BROWSER:
        shown.add(described(field, [40, 560, 1000, 880], "diseases_browser.%s.title" % field, "diseases_browser.%s.text" % field, active=False))
    node.add(button("Close", [140, 1460, 800, 110], key("common.close"), (path, "DiseasesScript.DiseasesBackButton")))
    node.add(button("BackToMenu", BOTTOM, key("common.back_to_menu"), ("Screens", manager + ".BackToMenu_Button")))
    node["scripts"] = [script("DiseasesScript", **{field: "%s/Panels/%s" % (path, field) for field, _ in BROWSER})]
    return node


def walking_screen(name, system, manager):
    """A plain description with a patrolling walker and a figure moved by on-screen controls."""
    path = "Canvas/" + name
    route = obj("Route")
    corners = [[-3, -2, -3], [3, -2, -3], [3, -2, 3], [-3, -2, 3]]
    for i, corner in enumerate(corners, 1):
        route.add(obj("P%d" % i, position=corner))
    walker = obj("Walker", position=[-3, -2, 0], scale=[0.3, 0.3, 0.3],
                 mesh={"model": "models/body.obj", "color": [0.3, 0.5, 0.8]},
                 animation={"clips": ["walk", "stride", "idle", "look_around"]},
                 scripts=[script("PatrolBehaviorTower", patrolPoints=["%s/Route/P%d" % (path, i) for i in range(1, 5)],
                                 patrolWalkSpeed=2, patrolWalkAnimationList=["walk", "stride"],
                                 patrolIdleAnimationList=["idle", "look_around"], delayAtPatrolPointMin=2,
                                 delayAtPatrolPointMax=5, towerHeight=-2)])
    figure = obj("Figure", position=[0, -2, 0], scale=[0.4, 0.4, 0.4], mesh={"model": "models/body.obj", "color": [0.8, 0.5, 0.3]},
                 scripts=[script("TransformFunctions", moveSpeed=10, turnSpeed=50, btnTexture="images/controls/forward.png",
                                 icon="images/controls/backward.png")])
    return plain_screen(name, system, manager, extra=(route, walker, figure))


# --- the system scenes --------------------------------------------------------------------------
# manager: (diseases panel field, its handler, model handler, handlers called before a detail
#           button's own, detail panel -> handler)
MANAGERS = {
    "MainBodyManager": ("Disease_Pannel", "Diseases_Button", [],
                        {p + "_Pannel": p + "_Button" for p in "ABCDE"}),
    "BodyMainManager": ("Diseases_Pannel", "DiseaseButton", ["Detail_Button"],
                        {"BuccalCavity_Pannel": "BuccalCavityButton", "L_Intestine_Pannel": "L_IntestineButton",
                         "S_Intestine_Pannel": "S_IntestineButton", "Liver_Pannel": "LiverButton",
                         "Spleen_Pannel": "SpleenButton", "Stomach_Pannel": "StomachButton"}),
    "HeartManager": ("Diseases_Pannel", "Diseases_Button", [], {"Heart_Pannel": "HeartDetail_Button"}),
    "NervesManager": ("Diseases_Pannel", "Diseases_Button", [],
                      {"Brain_Pannel": "Brain_Button", "NervesSystem_Pannel": "NervesSystem_Button"}),
    "RespiratoryManager": ("Diseases_Pannel", "Diseases_Button", [],
                           {"LeftLung_Pannel": "LeftLungDetail_Button", "RightLung_Pannel": "RightLungDetail_Button",
                            "Trachea_Pannel": "TracheaDetail_Button"}),
    "ExctretoryManager": ("Diseases_Pannel", "Disease_Button", [], {p + "_Pannel": p + "_Button" for p in "ABCDEF"}),
}

# index, system, manager, label menu, model colour, detail screens in menu order
# (panel, what it holds: a selector class, "plain", or one of the special screens)
SYSTEMS = [
    (1, "body", "MainBodyManager", "BodyButtonsMenu", [0.85, 0.65, 0.55],
     [("A_Pannel", "BodyFrontButtonManager"), ("B_Pannel", "game"), ("C_Pannel", "browser"),
      ("D_Pannel", "walking"), ("E_Pannel", "plain")]),
    (2, "digestive", "BodyMainManager", "DigestiveButtonsMenu", [0.8, 0.5, 0.35],
     [("BuccalCavity_Pannel", "BuccalCavityManager"), ("L_Intestine_Pannel", "LargeIntestineManager"),
      ("S_Intestine_Pannel", "plain"), ("Liver_Pannel", "LiverManager"), ("Spleen_Pannel", "SpleenManager"),
      ("Stomach_Pannel", "StomachManager")]),
    (3, "heart", "HeartManager", "HEARTButtonsMenu", [0.75, 0.15, 0.2], [("Heart_Pannel", "HeartButtonManager")]),
    (4, "lungs", "RespiratoryManager", "LUNGSButtonsMenu", [0.9, 0.55, 0.6],
     [("LeftLung_Pannel", "LeftLungButtonManager"), ("RightLung_Pannel", "plain"),
      ("Trachea_Pannel", "TracheaButtonManager")]),
    (5, "nervous", "NervesManager", "NervesButtonsMenu", [0.95, 0.85, 0.5],
     [("Brain_Pannel", "BrainButtonManager"), ("NervesSystem_Pannel", "nerves")]),
    (6, "skeleton", "MainBodyManager", "SkeletonButtonsMenu", [0.92, 0.9, 0.82],
     [("A_Pannel", "SkullButtonManager"), ("B_Pannel", "PelvisButtonManager"), ("C_Pannel", "LegButtonManager"),
      ("D_Pannel", "plain"), ("E_Pannel", "plain")]),
    (7, "muscles", "MainBodyManager", "MuscularButtonsMenu", [0.7, 0.2, 0.2],
     [("A_Pannel", "SkeletalMusclesButtonManager"), ("B_Pannel", "CardiacMusclesButtonManager"),
      ("C_Pannel", "SmoothMusclesButtonManager"), ("D_Pannel", "plain"), ("E_Pannel", "plain")]),
    (8, "circulation", "MainBodyManager", "CirculatoryButtonsMenu", [0.7, 0.1, 0.15],
     [("A_Pannel", "ArteriesButtonManager"), ("B_Pannel", "VeinsButtonManager"), ("C_Pannel", "plain"),
      ("D_Pannel", "plain"), ("E_Pannel", "plain")]),
    (9, "kidneys", "ExctretoryManager", "UrinarySystemButtonsMenu", [0.6, 0.25, 0.35],
     [("A_Pannel", "KidneyButtonManager"), ("B_Pannel", "RenalArteryButtonManager"),
      ("C_Pannel", "RenalVeinButtonManager"), ("D_Pannel", "UrinaryBladderManager"),
      ("E_Pannel", "BladderButtonManager"), ("F_Pannel", "UrethraButtonManager")]),
    (10, "reproductive", "MainBodyManager", "ReproductiveSystemMenu", [0.8, 0.5, 0.7],
     [("A_Pannel", "UterusButtonManager"), ("B_Pannel", "plain"), ("C_Pannel", "plain"), ("D_Pannel", "plain"),
      ("E_Pannel", "plain")]),
]

SPECIAL = {"plain": plain_screen, "game": game_screen, "browser": browser_screen, "walking": walking_screen,
           "nerves": nerves_screen}


def main_menu(system, manager, details):
    diseases_field, diseases_handler, before, handlers = MANAGERS[manager]
    node = panel("MainMenu_Pannel", CANVAS)
    node.add(text("Title", HEADER, key("systems.%s.title" % system), "title"))
    node.add(text("Intro", [40, 170, 1000, 300], key("systems.%s.intro" % system)))
    node.add(button("SearchButton", [140, 495, 800, 100], key("learn.search.field"), (LEARN, "SearchField.Open")))
    y = 620
    first = [("Screens", "%s.%s" % (manager, h)) for h in before]
    for name, _ in details:
        node.add(button(handlers[name], [140, y, 800, 110], key("systems.%s.panel.%s.title" % (system, name)),
                        *first, ("Screens", "%s.%s" % (manager, handlers[name])), opens="Canvas/" + name))
        y += 125
    node.add(button("Three_D_Body_Button", [140, y, 800, 110], key("common.model"), ("Screens", manager + ".Three_D_Body_Button"),
                    opens="Canvas/Three_D_Body"))
    node.add(button(diseases_handler, [140, y + 125, 800, 110], key("common.diseases"), *first, ("Screens", "%s.%s" % (manager, diseases_handler)),
                    opens="Canvas/" + diseases_field))
    node.add(button("BackToHome_Button", [140, y + 250, 390, 110], key("common.home"), ("Screens", manager + ".BackToHome_Button")))
    node.add(button("PractiseButton", [550, y + 250, 390, 110], key("learn.practise"), (LEARN, "PracticeCard.Open")))
    return node


def system_scene(index, system, manager, labels, color, details):
    diseases_field, _, _, handlers = MANAGERS[manager]
    canvas = panel("Canvas", CANVAS)
    canvas.add(model_view(system, manager, labels, color))
    canvas.add(main_menu(system, manager, details))
    for name, holds in details:
        build = SPECIAL.get(holds)
        canvas.add(build(name, system, manager) if build else selector_screen(name, system, manager, holds))
    canvas.add(diseases_panel(diseases_field, system, manager))
    canvas.add(search_overlay(170))
    canvas.add(practice_overlay(170, practice_model(system, labels, color)))
    fields = {"Three_D_Body": "Canvas/Three_D_Body", "MainMenu_Pannel": "Canvas/MainMenu_Pannel",
              diseases_field: "Canvas/" + diseases_field, "Sound": "Audio", "ClickSound": CLICK}
    fields.update({name: "Canvas/" + name for name in handlers})
    camera_scripts = [script("PinchZoom"), script("PinchZoom1")] if system == "body" else []
    camera = obj("Main Camera", tag="MainCamera", position=[0, 0, -10], camera={"fov": 60}, scripts=camera_scripts)
    if not camera_scripts:
        del camera["scripts"]
    return scene_file(system, [audio(), camera, obj("Screens", scripts=[script(manager, **fields)]), learn_services(system), canvas])


# --- search and practice ------------------------------------------------------------------------
LEARN = "Learn"
SEARCH_RESULTS = 6


def search_overlay(top):
    """The search screen: the field, a result button per slot with a line of context under it."""
    path = "Canvas/Search"
    node = panel("Search", CANVAS, active=False)
    node.add(text("Header", [40, top - 130, 1000, 110] if top > 300 else HEADER, key("learn.search.title"), "title"))
    node.add(text("Query", [40, top, 1000, 100], key("learn.search.hint"), "title"))
    node.add(text("Hint", [40, top + 100, 1000, 60], key("learn.search.type"), "caption"))
    for i in range(1, SEARCH_RESULTS + 1):
        y = top + 170 + (i - 1) * 140
        node.add(button("Result%d" % i, [40, y, 1000, 70], key("learn.search.title"), (LEARN, "SearchField.Result%d" % i), active=False))
        node.add(obj("Context%d" % i, active=False, ui={"kind": "text", "rect": [40, y + 72, 1000, 60], "text": key("learn.search.result"), "style": "caption"}))
    node.add(button("Close", [140, top + 1030, 800, 110], key("common.close"), (LEARN, "SearchField.Close")))
    return node


def practice_model(system, labels, color):
    """The practice card's own copy of the system's model, where it stands on the model screen:
    a "find it" question is answered by tapping one of its parts. Its parts follow no label; the
    part lit is named on a card of its own under the practice card's buttons."""
    model = model_object(system, labels, color, "Canvas/Three_D_Body")
    mesh = dict(model["mesh"], parts=[{"name": p["name"], "key": p["key"]} for p in model["mesh"]["parts"]], card="Canvas/Practice/Named")
    return obj("Model", active=False, position=model["position"], rotation=model["rotation"], scale=model["scale"], mesh=mesh)


def practice_named_card(top):
    """Under the buttons, the name and a sentence of the part a find it tap lit."""
    node = panel("Named", [40, top + 1190, 1000, 250], active=False)
    node.add(text("Title", [60, top + 1200, 960, 70], key("parts.card.title"), "title"))
    node.add(text("Text", [60, top + 1275, 960, 155], key("parts.card.text")))
    return node


def practice_overlay(top, model=None):
    """The practice card: what is asked, four answers, the feedback, and the round's summary;
    in a system, the model to tap for "find it", with the name to find above it."""
    node = panel("Practice", CANVAS, active=False)
    node.add(text("Header", [40, top, 1000, 60], key("learn.practise.title"), "title"))
    if model:
        node.add(model)
        node.add(obj("Target", active=False, ui={"kind": "text", "rect": [40, top + 65, 1000, 110], "text": key("learn.practise.title"), "style": "caption"}))
    node.add(text("Prompt", [40, top + 70, 1000, 380], key("learn.practise.title")))
    for i in range(1, 5):
        node.add(button("Answer%d" % i, [40, top + 470 + (i - 1) * 125, 1000, 115], key("learn.practise.title"),
                        (LEARN, "PracticeCard.Answer%d" % i)))
    node.add(text("Feedback", [40, top + 975, 1000, 75], key("learn.practise.title"), "caption"))
    node.add(obj("Summary", active=False, ui={"kind": "text", "rect": [40, top + 70, 1000, 890], "text": key("learn.practise.summary"), "style": "body"}))
    node.add(button("Next", [40, top + 1060, 320, 110], key("common.next"), (LEARN, "PracticeCard.Next")))
    node.add(button("Progress", [380, top + 1060, 320, 110], key("learn.progress"), (LEARN, "PracticeCard.Progress")))
    node.add(button("Close", [720, top + 1060, 320, 110], key("common.close"), (LEARN, "PracticeCard.Close")))
    if model:
        node.add(practice_named_card(top))
    return node


def learn_services(system):
    """The search field and the practice card of a scene; practice on home covers every system."""
    return obj(LEARN, scripts=[script("SearchField", Panel="Canvas/Search"),
                               script("PracticeCard", Panel="Canvas/Practice", System=system)])


# --- where each text shows: the taps that open it ------------------------------------------------
def item_of(content_key):
    """The item a key belongs to and its part: organs.X.4.title -> (organs.X.4, title)."""
    stem, _, part = content_key.rpartition(".")
    return stem, part


def item_kind(stem):
    head = stem.split(".")[0]
    if head == "systems":
        return "screen" if ".panel." in stem else "system"
    return {"organs": "description", "labels": "label", "diseases": "disease", "diseases_browser": "disease",
            "body_overview": "description"}.get(head)


def scene_routes(scene, index, system):
    """For each item shown in `scene`, the buttons to tap, in order, from a freshly loaded scene
    until the item's text is on screen. Strips the buttons' notes of what they open."""
    openers, texts, part_of = {}, [], {}

    def walk(node, path, hidden):
        here = path + "/" + node["name"] if path else node["name"]
        for part in node.get("mesh", {}).get("parts", []):
            part_of[part["key"]] = part["name"]
        if OPENS in node:
            openers[node.pop(OPENS)] = here
        hidden = hidden + ([here] if node.get("active", True) is False else [])
        ui = node.get("ui", {})
        if ui.get("kind") == "text" and str(ui.get("text", "")).startswith("@"):
            texts.append((ui["text"][1:], hidden))
        for child in node.get("children", []):
            walk(child, here, hidden)

    for root in scene["objects"]:
        walk(root, "", [])
    routes = {}
    for content_key, hidden in texts:
        stem, part = item_of(content_key)
        kind = item_kind(stem)
        if kind is None or any(h not in openers for h in hidden):
            continue
        taps = [openers[h] for h in hidden]
        entry = routes.setdefault(stem, {"key": stem, "kind": kind, "system": system, "scene": index, "taps": taps})
        if part in ("text", "intro") or len(taps) < len(entry["taps"]):
            entry["taps"] = taps   # the body text's screen is the item's screen
    for stem, entry in routes.items():
        if stem in part_of:
            entry["part"] = part_of[stem]   # the model part it names: a "find it" item
    return routes


def routes_file(routes):
    """The items that have a title; their texts are KEY.title and KEY.text (KEY.intro for a system)."""
    return {"soma-routes": 1, "items": [routes[stem] for stem in sorted(routes) if stem + ".title" in CONTENT]}


# --- the home scene ------------------------------------------------------------------------------
HOME_SYSTEMS = [("body", "Body"), ("digestive", "Digestive"), ("heart", "Heart"), ("lungs", "Lungs"),
                ("nervous", "Nervous"), ("skeleton", "Skeleton"), ("muscles", "Muscular"),
                ("circulation", "Circulatory"), ("kidneys", "Kidneys"), ("reproductive", "ReproductiveSystem")]
# The launcher grid's image fields, in its drawing order of scenes; icon8 is declared but not drawn.
LAUNCHER = [("icon", "body"), ("icon1", "muscles"), ("icon2", "digestive"), ("icon3", "heart"),
            ("icon4", "circulation"), ("icon5", "lungs"), ("icon6", "skeleton"), ("icon7", "kidneys"),
            ("icon8", "spare"), ("icon9", "nervous"), ("icon10", "quit")]
HOME = "Home"


# The walkthrough and help cards: as wide as the system buttons they cover, so no edge of one
# shows past them, and below the launcher grid's quit cell (which ends at y 530).
WALK_CARD = [20, 540, 1040, 620]
# On home the search and practice screens are sheets over the whole screen above the banner:
# cards, so they cover the launcher grid and take the clicks there.
HOME_SHEET = [20, 20, 1040, 1710]


def walk_step(name, step, prefix, next_call, skip_call=None, active=False):
    node = described(name, WALK_CARD, "%s.%d.title" % (prefix, step), "%s.%d.text" % (prefix, step), active)
    node.add(button("Next", [60, 1040, 470, 100], key("common.next"), (HOME, next_call)))
    if skip_call:
        node.add(button("Skip", [550, 1040, 470, 100], key("common.skip"), (HOME, skip_call)))
    return node


def home_scene():
    canvas = panel("Canvas", CANVAS)
    # The launcher grid draws itself at 50..430 x 50..530; nothing of the canvas lies there.
    canvas.add(text("Title", [460, 50, 580, 150], key("home.title"), "title"))
    canvas.add(text("Subtitle", [460, 200, 580, 130], key("home.subtitle")))
    # Each language's button is captioned in that language, so a learner finds their own.
    languages = canvas.add(panel("Language", [460, 340, 580, 80]))
    for i, (code, handler) in enumerate(LANGUAGES):
        languages.add(button(handler, [460 + i * 295, 340, 285, 80], key("language.%s.name" % code), (HOME, "LanguageChoice." + handler)))
    canvas.add(text("QuickLaunch", [460, 430, 580, 90], key("home.grid.title"), "caption"))
    canvas.add(text("Choose", [40, 560, 1000, 70], key("home.choose"), "title"))
    systems = canvas.add(panel("Systems", [40, 640, 1000, 640]))
    for i, (system, handler) in enumerate(HOME_SYSTEMS):
        row, column = divmod(i, 2)
        systems.add(button(handler, [40 + column * 510, 640 + row * 130, 490, 110], key("home.system.%s.caption" % system),
                           (HOME, "LevelManager." + handler)))
    canvas.add(button("StartButton", [40, 1300, 490, 110], key("home.start"), (HOME, "startScript.StartButton")))
    canvas.add(button("WatchVideo", [550, 1300, 490, 110], "@home.watch_video", ("AdManager", "Admanager.ChoseToWatchAd")))
    canvas.add(button("SoundOnButton", [40, 1430, 490, 110], key("home.sound.on"), (HOME, "Sound.SoundOn")))
    canvas.add(button("SoundOffButton", [40, 1430, 490, 110], key("home.sound.off"), (HOME, "Sound.SoundOff"), active=False))
    canvas.add(button("HelpButton", [550, 1430, 490, 110], "@home.help.button", (HOME, "HelpScript.HelpButton")))
    canvas.add(button("SearchButton", [40, 1560, 490, 110], key("learn.search.field"), (LEARN, "SearchField.Open")))
    canvas.add(button("PractiseButton", [550, 1560, 490, 110], key("learn.practise"), (LEARN, "PracticeCard.Open")))
    walk = canvas.add(panel("Walkthrough", WALK_CARD))
    walk.add(walk_step("step1_pannl", 1, "home.walkthrough", "StartPannels.step1", "StartPannels.skipStep", active=True))
    walk.add(walk_step("step2_pannel", 2, "home.walkthrough", "StartPannels.step2", "StartPannels.skipStep"))
    walk.add(walk_step("step3_pannl", 3, "home.walkthrough", "StartPannels.step3", "StartPannels.skipStep"))
    help_panel = canvas.add(panel("HelpPAnnel", WALK_CARD, active=False))
    for step in (1, 2, 3):
        help_panel.add(walk_step("Step%dPannel" % step, step, "home.help", "HelpScript.Step%dNextButton" % step))
    exit_panel = canvas.add(panel("ExitPannel", [190, 700, 700, 420], active=False))
    exit_panel.add(text("Question", [210, 720, 660, 160], key("home.exit.question"), "title"))
    exit_panel.add(button("Yes", [210, 960, 310, 120], key("home.exit.yes"), (HOME, "ExitScript.ExitYes")))
    exit_panel.add(button("No", [560, 960, 310, 120], key("home.exit.no"), (HOME, "ExitScript.ExitNo")))
    for overlay in (search_overlay(170), practice_overlay(60)):  # no model on home: the card starts at the top
        overlay["ui"]["rect"] = HOME_SHEET
        canvas.add(overlay)

    services = obj(HOME, scripts=[
        script("LevelManager", Sound="Audio", ClickSound=CLICK),
        script("startScript"),
        script("ExitScript", ExitPannel="Canvas/ExitPannel"),
        script("Sound", SoundOnButton="Canvas/SoundOnButton", SoundOffButton="Canvas/SoundOffButton"),
        script("StartPannels", step1_pannl="Canvas/Walkthrough/step1_pannl", step2_pannel="Canvas/Walkthrough/step2_pannel",
               step3_pannl="Canvas/Walkthrough/step3_pannl", Sound="Audio", ClickSound=CLICK),
        script("LanguageChoice"),
        script("HelpScript", HelpPAnnel="Canvas/HelpPAnnel", Step1Pannel="Canvas/HelpPAnnel/Step1Pannel",
               Step2Pannel="Canvas/HelpPAnnel/Step2Pannel", Step3Pannel="Canvas/HelpPAnnel/Step3Pannel",
               Sound="Audio", ButtonClick=CLICK),
    ])
    # The ad manager's object survives scene loads: it holds nothing the learner sees.
    ads = obj("AdManager", scripts=[
        script("Admanager", appID="soma-app", bannerID="soma-banner", fullScreenAdID="soma-interstitial",
               rewardedAdID="soma-rewarded"),
        script("Banner"),
    ])
    launcher = obj("Launcher", scripts=[script("NewBehaviourScript", **{f: "images/launcher/%s.png" % icon for f, icon in LAUNCHER})])
    return scene_file("home", [audio(), services, ads, launcher, learn_services(""), canvas])


def json_text(value, indent=1, width=100, depth=0):
    """JSON as json.dump(indent=1) writes it, except that an array of plain values (numbers,
    strings, booleans) that fits in `width` columns stays on one line: a rect reads as one."""
    pad = " " * (indent * (depth + 1))
    if isinstance(value, list) and value and all(not isinstance(v, (list, dict)) for v in value):
        line = "[" + ", ".join(json.dumps(v) for v in value) + "]"
        if len(pad) + len(line) <= width:
            return line
    if isinstance(value, list) and value:
        items = [pad + json_text(v, indent, width, depth + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad[:-indent] + "]"
    if isinstance(value, dict) and value:
        items = [pad + json.dumps(k) + ": " + json_text(v, indent, width, depth + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad[:-indent] + "}"
    return json.dumps(value)


def main():
    args = arguments("Writes the scene files from the app's tables and the layouts here.", os.path.join(ROOT, "scenes"))
    load_tables(args.soma)
    out = args.out
    os.makedirs(out, exist_ok=True)
    scenes = {"00-home": home_scene()}
    for index, system, manager, labels, color, details in SYSTEMS:
        scenes["%02d-%s" % (index, system)] = system_scene(index, system, manager, labels, color, details)
    placed = set()
    for scene in scenes.values():
        stack = list(scene["objects"])
        while stack:
            node = stack.pop()
            stack.extend(node.get("children", []))
            placed.update(s["class"] for s in node.get("scripts", []))
    for cls in list(SELECTORS) + list(LABELS):
        if cls not in placed:
            sys.exit("not placed in any scene: " + cls)
    if MISSING:
        sys.exit("keys missing from content/en: " + ", ".join(sorted(set(MISSING))))
    routes = {}
    for index, system, *_ in SYSTEMS:
        routes.update(scene_routes(scenes["%02d-%s" % (index, system)], index, system))
    for scene in scenes.values():   # the home scene's notes too
        scene_routes(scene, 0, "")
    with open(os.path.join(out, "content-routes.json"), "w") as f:
        doc = routes_file(routes)   # one item a line: small, and a change reads as one line
        f.write('{"soma-routes": 1, "items": [\n')
        f.write(",\n".join(json.dumps(item, separators=(",", ":")) for item in doc["items"]))
        f.write("\n]}\n")
    for name, scene in scenes.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(json_text(scene) + "\n")
    print("wrote %d scenes to %s" % (len(scenes), out))


if __name__ == "__main__":
    main()
