/*
 * Turns quildisc's command line into the settings of one build, or into a usage error or the
 * answer to a request for help or version. One set of option objects is first declared to the
 * shared parser and later used to read the values back. Between the two, the parser refuses what
 * it cannot read, a request for an answer ends the work early, and refused() rules out
 * combinations the parser lets through. Nothing here looks at the disk; paths and names are passed
 * on as typed.
 */
#include "disc/QuildiscOptions.h"

namespace quillora::disc {

namespace {

const QString kExitStatus = QStringLiteral(
    "\nExit status:\n"
    "  0  the image is written and verified, and the checks found no errors\n"
    "  1  the checks found errors, writing or verifying the image failed, the build was interrupted, or the report "
    "could not be written whole\n"
    "  2  bad usage, or xorriso is not installed\n");

// Each option is spelled once here, and the same object serves to declare it, test it and read it.
// An option with a third argument, such as FOLDER, takes a value; one without is a plain switch,
// read with isSet.
struct Options {
    QCommandLineOption menuFolder{
        QStringLiteral("menu-folder"),
        QStringLiteral("The program folder (the subfolder holding Quillora.ini), from CD-FOLDER or absolute; by "
                       "default the one subfolder that holds Quillora.ini."),
        QStringLiteral("FOLDER")};
    // Only an empty label is refused in this file; the length and the letters named in the help
    // text are not tested here.
    QCommandLineOption label{QStringLiteral("label"),
                             QStringLiteral("The volume label: 1 to 16 of A-Z, 0-9 and _ (by default made from the "
                                            "main menu's window caption)."),
                             QStringLiteral("LABEL")};
    QCommandLineOption autorun{QStringLiteral("autorun"),
                               QStringLiteral("Writes an Autorun.inf into the image when CD-FOLDER has none (the "
                                              "folder itself stays untouched).")};
    QCommandLineOption menuProgram{
        QStringLiteral("menu-program"),
        QStringLiteral("The menu program put into the program folder when it has no Quillora.exe (by default the "
                       "kit's own Quillora.exe; an author's own is never replaced)."),
        QStringLiteral("FILE")};
    QCommandLineOption checksums{
        QStringLiteral("checksums"),
        QStringLiteral("Adds SHA256SUMS at the disc's root (sha256sum -c checks the disc with it).")};
    QCommandLineOption force{
        QStringLiteral("force"),
        QStringLiteral("Builds the image even when the checks found errors (the exit status stays 1).")};
    QCommandLineOption keep{QStringLiteral("keep"),
                            QStringLiteral("Keeps a file that is left off the image by default (the editor's "
                                           "INIProg.ini), by its name; may be given more than once."),
                            QStringLiteral("NAME")};
    QCommandLineOption exclude{
        QStringLiteral("exclude"),
        QStringLiteral("Leaves every file and folder whose name matches PATTERN off the image (* and ? as wildcards, "
                       "letter case ignored; with a / in it, PATTERN is matched against the path from CD-FOLDER); a "
                       "folder goes with all it holds. May be given more than once."),
        QStringLiteral("PATTERN")};
};

// The options in the order the help lists them.
void declare(platform::ProgramOptions& line, const Options& own)
{
    QCommandLineParser& parser = line.parser();
    // The help follows the order of these calls, which is why the shared options are added in
    // between and not all at one end.
    parser.addOptions({own.menuFolder, own.label, own.autorun, own.menuProgram, own.checksums, own.force});
    line.addQuiet(QStringLiteral("Shows errors only: no warnings, notes, progress or summary."));
    line.addJson(QStringLiteral("Writes one JSON document: the findings, the image's size and the verification "
                                "result."));
    parser.addOption(own.keep);
    line.addCodePage(QStringLiteral("The code page of the menus when the program folder has no Quillora.cpg record "
                                    "(default: QUILLORA_CODEPAGE, else the system's): 874, 1250 to 1258, 932, 936, "
                                    "949, 950 or 65001."));
    parser.addOption(own.exclude);
    // Positional arguments are declared for the help text alone: QCommandLineParser does not
    // enforce their number, so refused() has to count them.
    parser.addPositionalArgument(QStringLiteral("CD-FOLDER"),
                                 QStringLiteral("The folder that becomes the disc's root."));
    parser.addPositionalArgument(QStringLiteral("IMAGE.iso"), QStringLiteral("The image to write."));
}

// What the options themselves rule out, whatever the machine.
platform::ParseResult<void> refused(const QCommandLineParser& parser, const Options& own)
{
    const QStringList positional = parser.positionalArguments();
    // Must stay the first test, since the next one reads the second argument by index.
    if (positional.size() != 2)
        return menudef::failure(platform::UsageError{
            QStringLiteral("give the CD folder and the image: quildisc [options] CD-FOLDER IMAGE.iso")});
    // "-" reads as standard output to a terminal user, but the image is built beside its name and read back.
    if (positional.at(1) == QStringLiteral("-"))
        return menudef::failure(platform::UsageError{QStringLiteral(
            "the image cannot go to standard output (\"-\"): it is written to a file and read back to be verified; "
            "name a file such as menu.iso, or ./- for a file named -")});
    // value() is empty both for a label given as "" and for no label at all; isSet tells them
    // apart, so that an empty one is not silently taken for the default.
    if (parser.isSet(own.label) && parser.value(own.label).isEmpty())
        return menudef::failure(
            platform::UsageError{QStringLiteral("--label needs a volume label of 1 to 16 of A-Z, 0-9 and _; leave "
                                                "the option out to make one from the main menu's window caption")});
    // A null QString equals an empty one, so this finds --exclude "" anywhere among the patterns,
    // even beside usable ones.
    if (parser.values(own.exclude).contains(QString()))
        return menudef::failure(
            platform::UsageError{QStringLiteral("--exclude needs a pattern, such as Thumbs.db or '*.bak'")});
    return {};
}

} // namespace

platform::ParseResult<QuildiscCommandLine> parseQuildiscOptions(const QStringList& arguments)
{
    platform::ProgramOptions line(
        QStringLiteral("Builds a checked, verified ISO 9660 image (with Joliet and Rock Ridge) of a CD folder whose "
                       "menu program sits in a subfolder.\nThe menus are checked first; the image is written by "
                       "xorriso through a temporary file, read back and compared with the folder, and only then given "
                       "its name.\nNot available on Windows: it needs xorriso (Debian package xorriso), which Windows "
                       "does not have."),
        QStringLiteral("Shows this help and ends."), QStringLiteral("Shows the version and ends."));
    const Options own;
    declare(line, own);

    // Unknown options and missing values end here, before any value is read.
    if (const auto parsed = line.parse(arguments); !parsed)
        return menudef::failure(parsed.reason());
    QuildiscCommandLine out;
    out.asked = line.asked();
    // Filled in ahead of the early return below, so that a request for help or version carries its
    // text.
    out.text = line.answerText(QStringLiteral("quildisc"), kExitStatus);
    // Comes before refused(), so that asking for help works without a CD folder and an image;
    // build then keeps its defaults.
    if (out.asked != platform::Asked::Run)
        return out;

    const QCommandLineParser& parser = line.parser();
    out.shared = line.shared();
    if (const auto fine = refused(parser, own); !fine)
        return menudef::failure(fine.reason());
    DiscOptions& build = out.build;
    // Both indexes are valid only because refused() has let exactly two arguments through.
    build.cdFolder = parser.positionalArguments().at(0);
    build.image = parser.positionalArguments().at(1);
    // An option that was not given yields an empty string here, so the build has to read empty as
    // "not chosen".
    build.menuFolder = parser.value(own.menuFolder);
    build.label = parser.value(own.label);
    build.autorun = parser.isSet(own.autorun);
    build.menuProgram = parser.value(own.menuProgram);
    build.checksums = parser.isSet(own.checksums);
    build.force = parser.isSet(own.force);
    // values() gathers every use of a repeatable option in the order given, where value() would
    // return just the last: --exclude a --exclude b gives both patterns.
    build.keep = parser.values(own.keep);
    build.exclude = parser.values(own.exclude);
    return out;
}

} // namespace quillora::disc
