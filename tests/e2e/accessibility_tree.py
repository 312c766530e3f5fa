#!/usr/bin/python3
"""Walks Tavrelle's accessibility tree (AT-SPI) as a screen reader sees it.

Usage: accessibility_tree.py window CAPTION | dialog LANGUAGE
Exits 1 with the reasons when something a screen reader needs is missing.
"""
import sys

import pyatspi

BOXES = {"标题": "标题：", "图标": "图标：", "宽度": "宽度：", "高度": "高度："}
BUTTONS = ["查找图标", "宽度加一", "宽度减一", "应用宽度", "高度加一", "高度减一", "应用高度", "设置"]
FILTERS = ["图标文件 (*.ico)", "图标和图片 (*.ico *.png *.bmp)", "所有文件 (*)"]
DIALOG_TEXTS = {
    "zh": {"label": ["查找范围：", "文件类型："], "push button": ["打开", "取消"]},
    "en": {"label": ["Look in:", "Files of type:"], "push button": ["Open", "Cancel"]},
}


def nodes(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from nodes(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tavrelle":
            return app
    sys.exit("no application named Tavrelle on the accessibility bus")


def check_window(caption, problems):
    app = application()
    window = app.getChildAtIndex(0)
    if window.name != caption:
        problems.append(f"the window is named {window.name!r}, not its caption {caption!r}")
    labels = {node.name: node for node in nodes(window) if node.getRoleName() == "label"}
    texts = [node for node in nodes(window) if node.getRoleName() == "text"]
    for name, label in BOXES.items():
        boxes = [text for text in texts if text.name == name]
        if len(boxes) != 1:
            problems.append(f"no edit box named {name!r}")
            continue
        targets = [
            relation.getTarget(0)
            for relation in boxes[0].getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
        ]
        if [target.name for target in targets] != [label]:
            problems.append(f"the {name!r} box is not labelled by {label!r}: {targets}")
        if label not in labels:
            problems.append(f"no label {label!r}")
    buttons = [node.name for node in nodes(window) if node.getRoleName() == "push button"]
    if buttons != BUTTONS:
        problems.append(f"buttons read as {buttons}, not {BUTTONS}")


def check_dialog(language, problems):
    app = application()
    dialogs = [node for node in nodes(app) if node.getRoleName() == "dialog"]
    if [dialog.name for dialog in dialogs] != ["选择图标文件"]:
        problems.append(f"dialogs: {[dialog.name for dialog in dialogs]}")
        return
    found = {}
    for node in nodes(dialogs[0]):
        found.setdefault(node.getRoleName(), []).append(node.name)
    for role, names in DIALOG_TEXTS[language].items():
        for name in names:
            if name not in found.get(role, []):
                problems.append(f"no {role} {name!r} in the dialog: {found.get(role)}")
    combos = [node for node in nodes(dialogs[0]) if node.getRoleName() == "combo box"]
    lists = [[item.name for item in nodes(combo) if item.getRoleName() == "list item"]
             for combo in combos]
    if FILTERS not in lists:
        problems.append(f"no file type list {FILTERS}: {lists}")


def main():
    problems = []
    if sys.argv[1] == "window":
        check_window(sys.argv[2], problems)
    else:
        check_dialog(sys.argv[2], problems)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
