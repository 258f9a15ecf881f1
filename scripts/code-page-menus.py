#!/usr/bin/env python3
"""A CD of menus in one script family, written in its code page as an author's Windows would write them, and what
the menu program is to show of them (scripts/code-pages-wine.sh plays them).

    code-page-menus.py FAMILY CD-FOLDER EXPECT-FOLDER [--no-record] [--read-as N]

FAMILY is one of the names below. The CD gets Quillora/Quillora.ini (main menu) and a sub-menu, both in the
family's code page, the record Quillora.cpg (unless --no-record), and a document in a folder, both named in the
script. Into EXPECT-FOLDER go the lines the menu program's --texts file is to hold for the main menu
and the sub-menu, read in the code page N (the family's own unless --read-as), the shell call the sub-menu's
first button makes, and the names a reader in N finds.
"""
import os
import sys

# code page, main caption, button words (sub-menu, document, exit), sub-menu caption, sub-menu name, document
# folder, document name. The names of 932 hold ソ (83 5C) and 表 (95 5C), whose second byte is a backslash's, and
# 950's 功 (A5 5C).
FAMILIES = {
    "cyrillic": (1251, "Справка по диску", ("Программы", "Руководство", "Выход"), "Программы и файлы",
                 "quilПрограммы.ini", "Документы", "Руководство.txt"),
    "central": (1250, "Płyta – příručka łączności", ("Nabídka", "Przewodnik", "Konec"), "Nabídka podřízená",
                "quilNabídka.ini", "Dokumenty żółte", "Przewodnik śląski.txt"),
    "greek": (1253, "Οδηγός του δίσκου", ("Μενού", "Οδηγός", "Έξοδος"), "Δεύτερο μενού",
              "quilΜενού.ini", "Έγγραφα", "Οδηγός χρήσης.txt"),
    "hebrew": (1255, "מדריך התקליטור", ("תפריט", "מדריך", "יציאה"), "תפריט משנה",
               "quilתפריט.ini", "מסמכים", "מדריך למשתמש.txt"),
    "japanese": (932, "ソフトウェアの表示", ("ソ表メニュー", "表の説明", "終了"), "ソフト一覧表",
                 "quilソ表.ini", "ソフト表", "表ソ.txt"),
    "chinese": (936, "光盘菜单", ("菜单", "说明书", "退出"), "软件列表",
                "quil菜单.ini", "文档资料", "说明书.txt"),
    "traditional": (950, "光碟選單", ("選單", "功能說明", "結束"), "軟體清單",
                    "quil選單.ini", "文件資料", "功能說明.txt"),
    "korean": (949, "디스크 메뉴", ("메뉴", "안내서", "끝내기"), "하위 메뉴",
               "quil메뉴.ini", "문서", "안내서.txt"),
    "utf8": (65001, "Menu – Меню – メニュー – मेनू", ("मेनू", "Гид ソ表", "Exit"), "उप-मेनू – Ελληνικά",
             "quilमेनू.ini", "Docs ソ表 मेनू", "गाइड – Ελληνικά.txt"),
}


def codec(number):
    return "utf-8" if number == 65001 else "cp%d" % number


def read_as(data, number):
    """Bytes as a reader in code page N shows them; Windows-1252's five undefined bytes as U+0081..U+009D."""
    if number == 1252:
        return "".join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252") for b in data)
    return data.decode(codec(number))


def lines(*items):
    return b"".join(item + b"\r\n" for item in items)


def menu(caption, groups, enc):
    head = lines(b"Quillora Menu Editor Menu Definition File. Version: 2.0.0", caption.encode(enc), b"logo.bmp",
                 b"4", b"20", b"0", b"-1", b"-1", b"-1", b"")
    body = b"".join(lines(c.encode(enc), b"25", cmd.encode(enc), b"", b"0") for c, cmd in groups)
    return head + body + lines(b"", b"", b"")


def direction(text):
    for c in text:
        if c.isalpha():
            o = ord(c)
            return "rtl" if 0x0590 <= o <= 0x08FF or 0xFB1D <= o <= 0xFDFF or 0xFE70 <= o <= 0xFEFF else "ltr"
    return "ltr"


def main():
    args = sys.argv[1:]
    record = "--no-record" not in args
    args = [a for a in args if a != "--no-record"]
    reader = None
    if "--read-as" in args:
        i = args.index("--read-as")
        reader = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 3 or args[0] not in FAMILIES:
        sys.exit(__doc__)
    family, cd, expect = args
    number, caption, words, sub_caption, sub_name, folder, document = FAMILIES[family]
    reader = reader or number
    enc = codec(number)
    program = os.path.join(cd, "Quillora")
    os.makedirs(program, exist_ok=True)
    os.makedirs(os.path.join(cd, folder), exist_ok=True)
    with open(os.path.join(cd, folder, document), "w") as f:
        f.write(caption + "\n")
    target = "\\" + folder + "\\" + document
    main_buttons = [("&1 " + words[0], sub_name), ("&2 " + words[1], target), ("&3 " + words[2], "")]
    sub_buttons = [("&1 " + words[1], target), ("&2 " + words[2], "")]
    main_bytes = menu(caption, main_buttons, enc)
    sub_bytes = menu(sub_caption, sub_buttons, enc)
    for name, data in (("Quillora.ini", main_bytes), (sub_name, sub_bytes)):
        # The disc holds the name as Windows would store it: in Unicode, the name the menu's bytes stand for.
        with open(os.path.join(program, name), "wb") as f:
            f.write(data)
    cpg = os.path.join(program, "Quillora.cpg")
    if record:
        with open(cpg, "wb") as f:
            f.write(b"%d\r\n" % number)
    elif os.path.exists(cpg):
        os.remove(cpg)

    os.makedirs(expect, exist_ok=True)

    def shown(menu_name, menu_caption, buttons):
        title = read_as(menu_caption.encode(enc), reader)
        out = ["menu " + menu_name, "title %s\t%s" % (title, direction(title))]
        for k, (c, _) in enumerate(buttons, 1):
            text = read_as(c.encode(enc), reader)
            out.append("button %d %s\t%s" % (k, text, direction(text)))
        return "\n".join(out) + "\n"

    with open(os.path.join(expect, "main.txt"), "w") as f:
        f.write(shown("Quillora.ini", caption, main_buttons))
    with open(os.path.join(expect, "caption.txt"), "w") as f:
        f.write(read_as(caption.encode(enc), reader) + "\n")
    with open(os.path.join(expect, "sub.txt"), "w") as f:
        f.write(shown(read_as(sub_name.encode(enc), reader), sub_caption, sub_buttons))
    with open(os.path.join(expect, "shell.txt"), "w") as f:
        f.write("open\tD:%s\t\tD:\\%s\n" % (target, folder))
    with open(os.path.join(expect, "bytes.txt"), "w") as f:
        f.write("%s %s\n" % (main_bytes.hex(), sub_bytes.hex()))


main()
