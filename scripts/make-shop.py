#!/usr/bin/env python3
"""Writes the shop's content: the catalogue (content/Programming/Assets/Shop/) and the shop screen's
templates (content/Templates/UI/ShopScreen.json, ShopPage.json, ShopItemCard.json).

The catalogue below is the one place to tune the shop: items, prices, unlock levels, save-up steps and
colours. Run it from anywhere; `--check` says whether the files are current (exit status 1 if not).
Layout units are those of the 1080 x 1920 portrait canvas; 48 points on a phone are about 144 units,
the smallest touch target used here.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

LOCKED, UNLOCKED, PURCHASED = 1, 2, 3
SHOP, PROGRESSIVE = 1, 2
COIN, ADS = 1, 3


def rgb(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


# name, id, title, category, payout, price, state, unlock method, unlock level, save-up step, colours
ITEMS = [
    # Outfits: one body colour per power skin (rookie, soldier, veteran, boss).
    ("OutfitClassic", "outfit_classic", "CLASSIC", "outfit", COIN, 0, PURCHASED, SHOP, 1, 0, []),
    ("OutfitRed", "outfit_red", "RED", "outfit", COIN, 60, UNLOCKED, SHOP, 1, 0,
     [rgb(0.86, 0.2, 0.22), rgb(0.75, 0.14, 0.18), rgb(0.62, 0.1, 0.14), rgb(0.5, 0.06, 0.1)]),
    ("OutfitLime", "outfit_lime", "LIME", "outfit", COIN, 120, LOCKED, PROGRESSIVE, 2, 0,
     [rgb(0.55, 0.85, 0.2), rgb(0.42, 0.75, 0.16), rgb(0.3, 0.62, 0.12)]),
    ("OutfitOrange", "outfit_orange", "ORANGE", "outfit", COIN, 200, LOCKED, PROGRESSIVE, 3, 0,
     [rgb(1.0, 0.55, 0.12), rgb(0.92, 0.45, 0.08)]),
    ("OutfitPink", "outfit_pink", "PINK", "outfit", COIN, 320, LOCKED, PROGRESSIVE, 4, 0,
     [rgb(0.98, 0.45, 0.7), rgb(0.9, 0.32, 0.6)]),
    ("OutfitNavy", "outfit_navy", "NAVY", "outfit", COIN, 450, LOCKED, PROGRESSIVE, 5, 0,
     [rgb(0.12, 0.18, 0.45), rgb(0.08, 0.12, 0.36)]),
    ("OutfitGold", "outfit_gold", "GOLD", "outfit", COIN, 900, LOCKED, PROGRESSIVE, 6, 150,
     [rgb(1.0, 0.8, 0.2), rgb(0.95, 0.72, 0.12), rgb(0.9, 0.64, 0.08)]),
    ("OutfitShadow", "outfit_shadow", "SHADOW", "outfit", COIN, 1500, LOCKED, PROGRESSIVE, 8, 250,
     [rgb(0.16, 0.16, 0.2), rgb(0.1, 0.1, 0.13)]),
    # Hats.
    ("HatNone", "hat_none", "NO HAT", "hat", COIN, 0, PURCHASED, SHOP, 1, 0, []),
    ("HatYellow", "hat_yellow", "YELLOW CAP", "hat", COIN, 30, UNLOCKED, SHOP, 1, 0, [rgb(1.0, 0.84, 0.1)]),
    ("HatRed", "hat_red", "RED CAP", "hat", COIN, 90, LOCKED, PROGRESSIVE, 2, 0, [rgb(0.9, 0.16, 0.16)]),
    ("HatBlack", "hat_black", "BLACK CAP", "hat", COIN, 180, LOCKED, PROGRESSIVE, 3, 0, [rgb(0.1, 0.1, 0.12)]),
    ("HatWhite", "hat_white", "WHITE CAP", "hat", COIN, 400, LOCKED, PROGRESSIVE, 5, 100, [rgb(0.96, 0.96, 0.98)]),
    ("HatPurple", "hat_purple", "PURPLE CAP", "hat", COIN, 700, LOCKED, PROGRESSIVE, 7, 150, [rgb(0.55, 0.3, 0.85)]),
    # Track themes (sky, fog, track), paid by watching a rewarded ad.
    ("ThemeClassic", "theme_classic", "DAY", "theme", COIN, 0, PURCHASED, SHOP, 1, 0, []),
    ("ThemeSunset", "theme_sunset", "SUNSET", "theme", ADS, 0, UNLOCKED, SHOP, 1, 0,
     [rgb(0.98, 0.55, 0.35), rgb(0.98, 0.76, 0.62), rgb(0.7, 0.47, 0.44)]),
    ("ThemeMint", "theme_mint", "MINT", "theme", ADS, 0, LOCKED, PROGRESSIVE, 2, 0,
     [rgb(0.55, 0.9, 0.8), rgb(0.62, 0.9, 0.82), rgb(0.88, 0.98, 0.94)]),
    ("ThemeNight", "theme_night", "NIGHT", "theme", ADS, 0, LOCKED, PROGRESSIVE, 3, 0,
     [rgb(0.08, 0.1, 0.25), rgb(0.12, 0.14, 0.3), rgb(0.5, 0.52, 0.62)]),
    ("ThemeDesert", "theme_desert", "DESERT", "theme", ADS, 0, LOCKED, PROGRESSIVE, 4, 0,
     [rgb(0.95, 0.8, 0.5), rgb(0.92, 0.78, 0.55), rgb(0.9, 0.72, 0.45)]),
    ("ThemeCandy", "theme_candy", "CANDY", "theme", ADS, 0, LOCKED, PROGRESSIVE, 6, 0,
     [rgb(0.98, 0.7, 0.85), rgb(0.96, 0.76, 0.88), rgb(0.75, 0.9, 1.0)]),
]
CATEGORIES = ["outfit", "hat", "theme"]
GROUPS = [("Outfits", "OUTFITS", "outfit"), ("Hats", "HATS", "hat"), ("Themes", "THEMES", "theme")]
ITEMS_PER_PAGE = 4

WHITE = rgb(1, 1, 1)
DARK = rgb(0.13, 0.15, 0.22)


def rect(ax, ay, x, y, w, h, px=0.5, py=0.5, bx=None, by=None):
    return {"type": "RectTransform", "anchorMin": {"x": ax, "y": ay},
            "anchorMax": {"x": ax if bx is None else bx, "y": ay if by is None else by},
            "pivot": {"x": px, "y": py}, "anchoredPosition": {"x": x, "y": y}, "sizeDelta": {"x": w, "y": h}}


def stretch():
    return rect(0, 0, 0, 0, 0, 0, bx=1, by=1)


def image(color, radius=0, raycast=False):
    return {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}


def label(text, size, color=WHITE, bold=True):
    return {"type": "TextLabel", "text": text, "fontSize": size, "color": color, "alignment": 1, "bold": bold}


def button(target, on_click=None):
    b = {"type": "CoreButton", "targetGraphic": target,
         "colors": {"normalColor": WHITE, "highlightedColor": rgb(0.96, 0.96, 0.96),
                    "pressedColor": rgb(0.78, 0.78, 0.78), "selectedColor": WHITE,
                    "disabledColor": rgb(0.62, 0.62, 0.62, 0.7), "colorMultiplier": 1.0, "fadeDuration": 0.0}}
    if on_click:
        b["m_OnClick"] = on_click
    return b


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def set_active_player(name, target, state):
    return obj(name, [{"type": "FeedbackPlayer", "Feedbacks": [
        {"type": "SetActiveEffect", "Label": "Root", "TargetGameObject": target, "StateOnPlay": state}]}])


def item_asset(entry):
    name, item_id, title, category, payout, price, state, unlock, level, step, colors = entry
    return {"type": "ShopItem", "name": name, "m_Title": title,
            "m_StaticData": {"m_Id": item_id, "m_CategoryId": category, "m_PayoutMethod": payout, "m_Price": price},
            "m_DynamicData": {"m_Id": item_id, "m_State": state, "m_UnlockMethod": unlock, "m_PaidAmount": 0,
                              "m_UnlockLevel": level},
            "m_Colors": colors, "m_SaveUpStep": step}


def card_template():
    p = "ShopItemCard"
    return obj(p, [rect(0.5, 0.5, 0, 0, 470, 530), image(WHITE, 44),
                   {"type": "ShopItemCard", "m_Background": p, "m_Swatch0": p + "/Swatch0", "m_Swatch1": p + "/Swatch1",
                    "m_Swatch2": p + "/Swatch2", "m_Title": p + "/Title", "m_Status": p + "/Status",
                    "m_Progress": p + "/Progress/Fill", "m_ProgressBar": p + "/Progress", "m_Button": p + "/Button",
                    "m_ButtonLabel": p + "/Button/Label", "m_ButtonImage": p + "/Button",
                    "m_PlainLook": p + "/Plain"}], [
        obj("Plate", [rect(0.5, 1, 0, -125, 420, 200), image(rgb(0.9, 0.92, 0.96), 36)]),
        obj("Plain", [rect(0.5, 1, 0, -125, 420, 200), label("ORIGINAL LOOK", 38, rgb(0.45, 0.48, 0.58))]),
        obj("Swatch0", [rect(0.5, 1, 0, -125, 170, 170), image(WHITE, 90)]),
        obj("Swatch1", [rect(0.5, 1, -150, -125, 90, 90), image(WHITE, 45)]),
        obj("Swatch2", [rect(0.5, 1, 150, -125, 90, 90), image(WHITE, 45)]),
        obj("Title", [rect(0.5, 0.5, 0, 12, 440, 70), label("ITEM", 50, DARK)]),
        obj("Status", [rect(0.5, 0.5, 0, -38, 440, 50), label("", 32, rgb(0.32, 0.35, 0.45), bold=False)]),
        obj("Progress", [rect(0.5, 0.5, 0, -78, 380, 20), image(rgb(0.8, 0.82, 0.88), 11)], [
            obj("Fill", [stretch(), {**image(rgb(0.2, 0.72, 0.33), 11), "fillAmount": 0}])]),
        obj("Button", [rect(0.5, 0, 0, 95, 410, 150), image(rgb(0.2, 0.72, 0.33), 44, raycast=True),
                       button(p + "/Button")], [
            obj("Label", [stretch(), label("BUY", 46)])]),
    ])


def page_template():
    return obj("ShopPage", [rect(0, 1, 0, 0, 1080, 1110), {"type": "ShopCarouselPage"}], [
        obj("Cards", [rect(0.5, 1, 0, 0, 980, 1090, py=1),
                      {"type": "GridLayoutGroup", "cellSize": {"x": 470, "y": 530}, "spacing": {"x": 40, "y": 30},
                       "constraintCount": 2}])])


def group(index, name, caption, category):
    base = "ShopScreen/Canvas/Groups/" + name
    content = base + "/Content"
    carousel = content + "/Carousel"
    return obj(name, [stretch(), {
        "type": "ShopGroup", "m_Container": content, "m_Button": "ShopScreen/Canvas/GroupButtons/" + name + "Button",
        "m_BtnShowFeedback": base + "/ButtonOn", "m_BtnHideFeedback": base + "/ButtonOff", "m_Tabs": [base + "/Tab"]}], [
        obj("Content", [stretch()], [
            obj("NextUnlock", [rect(0.5, 1, 0, -445, 1000, 60), label("", 36, rgb(0.85, 0.88, 1.0), bold=False)]),
            obj("Carousel", [rect(0.5, 1, 0, -490, 1080, 1110, py=1),
                             {"type": "ShopCarousel", "m_PageContainer": carousel + "/Pages",
                              "m_PageGrid": carousel + "/Pages", "m_PrevButton": content + "/PrevButton",
                              "m_NextButton": content + "/NextButton", "m_PageLabel": content + "/PageLabel"},
                             {"type": "ShopCataloguePages", "m_CategoryId": category, "m_PageTemplate": "ShopPage",
                              "m_CardTemplate": "ShopItemCard", "m_ItemsPerPage": ITEMS_PER_PAGE,
                              "m_NextUnlockLabel": content + "/NextUnlock"}], [
                obj("Pages", [rect(0, 1, 0, 0, 1080, 1110, px=0, py=1),
                              {"type": "GridLayoutGroup", "cellSize": {"x": 1080, "y": 1110}, "spacing": {"x": 0, "y": 0},
                               "constraintCount": 0}])]),
            obj("PrevButton", [rect(0.5, 0, -330, 190, 190, 150), image(rgb(0.27, 0.32, 0.5), 44, raycast=True),
                               button(content + "/PrevButton")], [obj("Label", [stretch(), label("<", 70)])]),
            obj("PageLabel", [rect(0.5, 0, 0, 190, 300, 80), label("1 / 1", 46)]),
            obj("NextButton", [rect(0.5, 0, 330, 190, 190, 150), image(rgb(0.27, 0.32, 0.5), 44, raycast=True),
                               button(content + "/NextButton")], [obj("Label", [stretch(), label(">", 70)])]),
        ]),
        obj("Tab", [{"type": "ShopTab", "m_Container": carousel}]),
        set_active_player("ButtonOn", "ShopScreen/Canvas/GroupButtons/" + name + "Button/Selected", 1),
        set_active_player("ButtonOff", "ShopScreen/Canvas/GroupButtons/" + name + "Button/Selected", 2),
    ])


def screen_template():
    s = "ShopScreen"
    group_buttons = []
    for i, (name, caption, _) in enumerate(GROUPS):
        path = s + "/Canvas/GroupButtons/" + name + "Button"
        group_buttons.append(obj(name + "Button", [rect(0.5, 1, -340 + 340 * i, -320, 320, 150),
                                                   image(rgb(0.27, 0.32, 0.5), 40, raycast=True), button(path)], [
            obj("Selected", [rect(0.5, 0, 0, 12, 240, 14), image(rgb(1.0, 0.84, 0.2), 7)], active=False),
            obj("Label", [stretch(), label(caption, 44)])]))
    return obj(s, [{"type": "ShopScreen", "m_ShowFeedback": s + "/ShowFeedback", "m_HideFeedback": s + "/HideFeedback",
                    "m_Groups": [s + "/Canvas/Groups/" + g[0] for g in GROUPS],
                    "m_CloseButton": s + "/Canvas/CloseButton"}], [
        obj("Canvas", [stretch(), {"type": "Canvas", "renderMode": 0, "sortingOrder": 40},
                       {"type": "CanvasScaler", "referenceResolution": {"x": 1080, "y": 1920}, "matchWidthOrHeight": 0}], [
            obj("Dim", [stretch(), image(rgb(0.09, 0.11, 0.2, 0.97), 0, raycast=True)]),
            obj("Title", [rect(0.5, 1, 0, -170, 400, 110), label("SHOP", 84)]),
            {"template": "CurrencyBar", "name": "CoinBar", "components": [{"type": "CurrencyBar", "m_DataType": 0}]},
            obj("CloseButton", [rect(1, 1, -120, -170, 160, 160), image(rgb(0.9, 0.3, 0.3), 50, raycast=True),
                                button(s + "/Canvas/CloseButton")], [obj("Label", [stretch(), label("X", 72)])]),
            obj("GroupButtons", [stretch()], group_buttons),
            obj("Groups", [stretch()], [group(i, *g) for i, g in enumerate(GROUPS)]),
        ]),
        obj("ShowFeedback", [{"type": "FeedbackPlayer", "Feedbacks": [
            {"type": "EventsEffect", "Label": "Events", "PlayEvents": {"bindings": [
                {"target": s + "/HideFeedback", "component": "FeedbackPlayer", "method": "StopFeedbacks"}]}},
            {"type": "SetActiveEffect", "Label": "Root", "TargetGameObject": s + "/Canvas", "StateOnPlay": 1}]}]),
        obj("HideFeedback", [{"type": "FeedbackPlayer", "Feedbacks": [
            {"type": "EventsEffect", "Label": "Events", "PlayEvents": {"bindings": [
                {"target": s + "/ShowFeedback", "component": "FeedbackPlayer", "method": "StopFeedbacks"}]}},
            {"type": "SetActiveEffect", "Label": "Root", "TargetGameObject": s + "/Canvas", "StateOnPlay": 2}]}]),
    ])


def outputs():
    files = {}
    shop = os.path.join(CONTENT, "Programming", "Assets", "Shop")
    files[os.path.join(shop, "ShopData.json")] = {"type": "ShopData", "name": "ShopData", "m_Categories": CATEGORIES,
                                                  "m_Items": [e[0] for e in ITEMS]}
    for entry in ITEMS:
        files[os.path.join(shop, "Items", entry[0] + ".json")] = item_asset(entry)
    ui = os.path.join(CONTENT, "Templates", "UI")
    files[os.path.join(ui, "ShopScreen.json")] = screen_template()
    files[os.path.join(ui, "ShopPage.json")] = page_template()
    files[os.path.join(ui, "ShopItemCard.json")] = card_template()
    return {path: json.dumps(data, indent=4) + "\n" for path, data in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs().items():
        current = open(path).read() if os.path.exists(path) else None
        if current == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if check:
        if stale:
            print("out of date: " + ", ".join(stale))
            return 1
        print("shop content is current")
        return 0
    print("wrote " + (", ".join(stale) if stale else "nothing (all current)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
