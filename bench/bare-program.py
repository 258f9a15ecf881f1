#!/usr/bin/env python3
"""Writes the C++ source of a bare Qt program from a widget tree dumped by `quillora_bench --dump-tree`.

The program builds the same windows with plain Qt classes, statement by statement (no file to parse at start),
shows them and runs the event loop; with QUILLORA_EXIT_AT_FIRST_FRAME set it ends at its first frame flushed,
by the same code our programs use.

    bare-program.py TREE.json OUT.cpp
"""
import json
import sys


def cpp_string(text):
    """A QStringLiteral of the text, every character outside printable ASCII escaped."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append('\\' + ch)
        elif 0x20 <= code < 0x7F and ch != '?':
            out.append(ch)
        elif code <= 0xFFFF:
            out.append('\\u%04x' % code)
        else:
            out.append('\\U%08x' % code)
    return 'QStringLiteral("%s")' % ''.join(out)


class Writer:
    def __init__(self):
        self.lines = []
        self.count = 0

    def emit(self, line):
        self.lines.append('    ' + line)

    def widget(self, o, parent):
        self.count += 1
        w = 'w%d' % self.count
        cls = o['class']
        self.emit('auto* %s = new %s(%s);' % (w, cls, parent or 'nullptr'))
        if o.get('name'):
            self.emit('%s->setObjectName(%s);' % (w, cpp_string(o['name'])))
        text = o.get('text', '')
        if not parent:
            self.emit('%s->setWindowFlags(Qt::WindowFlags::fromInt(%d));' % (w, o['flags']))
            self.emit('%s->setWindowTitle(%s);' % (w, cpp_string(o.get('title', ''))))
            if 'icon' in o:
                self.emit('%s->setWindowIcon(QIcon(%s));' % (w, cpp_string(o['icon'])))
        if 'font' in o:
            f = o['font']
            rendering = ''
            if f.get('noAntialias'):
                rendering += 'f.setStyleStrategy(QFont::NoAntialias); '
            if 'hinting' in f:
                rendering += 'f.setHintingPreference(static_cast<QFont::HintingPreference>(%d)); ' % f['hinting']
            self.emit('{ QFont f = %s->font(); f.setFamily(%s); f.setPointSizeF(%r); f.setBold(%s); '
                      'f.setUnderline(%s); %s%s->setFont(f); }'
                      % (w, cpp_string(f['family']), float(f['points']), str(f['bold']).lower(),
                         str(f['underline']).lower(), rendering, w))
        if 'window' in o:
            self.emit('{ QPalette p = %s->palette(); p.setColor(QPalette::Window, QColor(%s)); '
                      'p.setColor(QPalette::WindowText, QColor(%s)); %s->setPalette(p); }'
                      % (w, cpp_string(o['window']), cpp_string(o['windowText']), w))
        if o.get('autoFill'):
            self.emit('%s->setAutoFillBackground(true);' % w)

        if cls == 'QLabel':
            if 'picture' in o:
                self.emit('%s->setPixmap(QPixmap(%s));' % (w, cpp_string(o['picture'])))
                if o.get('scaled'):
                    self.emit('%s->setScaledContents(true);' % w)
            else:
                if text:
                    self.emit('%s->setText(%s);' % (w, cpp_string(text)))
                if o.get('wordWrap'):
                    self.emit('%s->setWordWrap(true);' % w)
                self.emit('%s->setAlignment(Qt::Alignment::fromInt(%d));' % (w, o.get('alignment', 0)))
                if o.get('plain'):
                    self.emit('%s->setTextFormat(Qt::PlainText);' % w)
            if o.get('frameShape'):
                self.emit('%s->setFrameShape(static_cast<QFrame::Shape>(%d));' % (w, o['frameShape']))
        elif cls in ('QPushButton', 'QCheckBox', 'QRadioButton'):
            if text:
                self.emit('%s->setText(%s);' % (w, cpp_string(text)))
            if 'checked' in o:
                self.emit('%s->setCheckable(true);' % w)
                if o['checked']:
                    self.emit('%s->setChecked(true);' % w)
            if cls == 'QPushButton':
                self.emit('%s->setAutoDefault(%s);' % (w, str(o.get('autoDefault', False)).lower()))
                if o.get('default'):
                    self.emit('%s->setDefault(true);' % w)
        elif cls == 'QGroupBox':
            self.emit('%s->setTitle(%s);' % (w, cpp_string(text)))
        elif cls == 'QLineEdit':
            if text:
                self.emit('%s->setText(%s);' % (w, cpp_string(text)))
        elif cls == 'QPlainTextEdit':
            if text:
                self.emit('%s->setPlainText(%s);' % (w, cpp_string(text)))
            if o.get('readOnly'):
                self.emit('%s->setReadOnly(true);' % w)
            if o.get('barOn'):
                self.emit('%s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);' % w)
        elif cls == 'QTextEdit':
            if text:
                self.emit('%s->setPlainText(%s);' % (w, cpp_string(text)))
        elif cls == 'QScrollBar':
            lo, hi, value, page = o['range']
            self.emit('%s->setOrientation(%s);' % (w, 'Qt::Vertical' if o.get('vertical') else 'Qt::Horizontal'))
            self.emit('%s->setRange(%d, %d);' % (w, lo, hi))
            self.emit('%s->setValue(%d);' % (w, value))
            self.emit('%s->setPageStep(%d);' % (w, page))
        elif cls in ('QListWidget', 'QComboBox'):
            add = 'addItem'
            # An item with a picture: the style's own, asked for once per list, or a picture file.
            icons = {}
            for item in o.get('items', []):
                if not isinstance(item, dict):
                    self.emit('%s->%s(%s);' % (w, add, cpp_string(item)))
                    continue
                if 'standardIcon' in item:
                    which = item['standardIcon']
                    if which not in icons:
                        icons[which] = '%si%d' % (w, len(icons))
                        self.emit('const QIcon %s = %s->style()->standardIcon(static_cast<QStyle::StandardPixmap>(%d));'
                                  % (icons[which], w, which))
                    icon = icons[which]
                else:
                    icon = 'QIcon(QPixmap(%s))' % cpp_string(item['icon'])
                self.emit('new QListWidgetItem(%s, %s, %s);' % (icon, cpp_string(item['text']), w))
            if o.get('items'):
                self.emit('%s->%s(%d);' % (w, 'setCurrentRow' if cls == 'QListWidget' else 'setCurrentIndex',
                                          o.get('current', -1)))
        elif cls == 'QFrame':
            if o.get('frameShape'):
                self.emit('%s->setFrameShape(static_cast<QFrame::Shape>(%d));' % (w, o['frameShape']))
        if o.get('disabled'):
            self.emit('%s->setEnabled(false);' % w)

        for child in o.get('children', []):
            self.widget(child, w)

        x, y, width, height = o['geometry']
        if parent:
            self.emit('%s->setGeometry(%d, %d, %d, %d);' % (w, x, y, width, height))
            if o.get('hidden'):
                self.emit('%s->hide();' % w)
        else:
            self.emit('%s->%s(%d, %d);' % (w, 'setFixedSize' if o.get('fixed') else 'resize', width, height))
            self.emit('%s->move(%d, %d);' % (w, x, y))
        return w


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding='utf-8') as f:
        tree = json.load(f)
    writer = Writer()
    windows = [writer.widget(window, None) for window in tree]
    for w in windows:
        writer.emit('%s->show();' % w)
    body = '\n'.join(writer.lines)
    with open(sys.argv[2], 'w', encoding='utf-8') as out:
        out.write('''// Generated by bench/bare-program.py from %s: do not edit.
#include "platform/FirstFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quillora::platform::exitAtFirstFrameWhenAsked(app);
%s
    return app.exec();
}
''' % (sys.argv[1].rsplit('/', 1)[-1], body))


if __name__ == '__main__':
    main()
