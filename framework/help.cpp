// The information modes: short and long help, version, example and self-test.
#include <string>

#include "framework/driver.h"
#include "framework/file_guard.h"
#include "framework/globals.h"
#include "framework/reader.h"

namespace ptk {

namespace {
constexpr const char* VERSION = "Main Status\t: Version 4.0.3 \tApr 28 1999";

// The global option lines of the long help, written as they have always read.
void writeGlobalOptions(Output& out) {
    const std::string& name = getToolName();
    out.write("OPTIONS:\n");
    out.write("Global Options:\n");
    out.write("\t-h\t\tShort help.\n");
    out.write("\t-help\t\tLong help.\n");
    out.write("\t-o file\t\tOutput file name.\n");
    out.write("\t-v\t\tVersion number.\n");
    out.write("\t-skip int\tskip given number of lines of the file.\n");
    out.write("\t-noc \t\tWrite no comments.\n\t\t\t(lines beginning with '#' will be ignored.)\n");
    out.write("\t-nocomment \tWrite no comments.\n");
    out.write("\t-nof \t\tWrite no functions.\n\t\t\t(lines beginning with '@' will be ignored.)\n");
    out.write("\t-nofunction \tWrite no functions.\n");
    out.write("\t-now \t\tWrite no warnings.\n\t\t\t(warnings are written to stderr)\n");
    out.write("\t-nowarning \tWrite no warnings.\n");
    out.write("\t-verbose \t\tWrite verbose information on out file.\n");
    out.write("\t-vchannel filename \tWrite verbose information on file.\n");
    out.write("\t-title string\tWrite the string in the first line\n\t\t\tof the outputfile.\n");
    out.write("\t-subtitle string\tWrite the string in the second line\n\t\t\tof the outputfile.\n");
    out.write("\t-titlen string\tWrite the string in the first line\n\t\t\tof the n-th set.\n");
    out.write("\t-separator string\tWrite string instead of the the loaded\n\t\t\tseparator.\n");
    out.write("\t-sep string\tSame as -separator.\n");
    out.write("\t-name\tWrite the filename as string in the header\n\t\t\tof the outputfile. (only for -f Inputfiles\n");
    out.write("\t-date\tWrite the date as string in the header\n\t\t\tof the outputfile.\n");
    out.write("\t-author\tWrite the account as string in the header\n\t\t\tof the outputfile.\n");
    out.write("\t-header\tWrite the filename, date and account as string in the header\n\t\t\tof the outputfile.\n");
    out.printf("\t-example\tWrite example data. To test the tool, one may\n\t\t\tcall: %s -example | %s\n",
               name.c_str(), name.c_str());
    if (!currentTool().reads_input) return;
    out.write("\nInput Options:\n");
    out.write("\t-f file\t\tInput filename. If you have more than 1 Input\n\t\t\tfile use -f0 file -f1 file ... instead.\n");
    out.write("\t-f1 file\t Use, if you have more than one input file ... \n");
    out.write("\t\t\t -f2 -f3 -f4 ... \n");
    out.write("\t-pipe\t\t\tForce reading input from stdin. Can be used to read\n");
    out.write("\t\t\t\tto combine reading from pipe and file (use -f and -pipe\n");
    out.write("\t\t\t\ttogether.)\n");
    out.printf("\t-m int\t\tMaximum number of points for input. Default : %d.\n", 10000);
    out.write("\t-d int\t\tDimension of points for output. Default : 2 or 3.\n");
    out.write("\nOptions for specifying X interval borders:\n");
    out.write("\tIntervalls may be specified by -i minvalue maxvalue or\n");
    out.write("\tby specifying -s startpoint -e endpoint. All actions\n");
    out.write("\twill be performed for the points inside the interval only.\n");
    out.write("\tPoints outside the interval borders will be printed out\n");
    out.write("\tunchanged, unless it is turned of by -c\n\n");
    out.write("\t-c\t\tDo not print values outside the specified intervall.\n");
    out.write("\t-e int\t\tLast point of curve segment in which the curve will be\n");
    out.write("\t\t\tfitted. (-s : startpoint) First point has number zero!\n");
    out.write("\t-s int\t\tStartpoint number for Interval. The number of the first\n\t\t\tpoint of a set is always zero!\n");
    out.write("\t-i double double\tInterval in x-direction on which this tool will\n");
    out.write("\t\t\toperate. Points outside the intervall will not be\n");
    out.write("\t\t\tchanged. (see also option -c)\n");
    out.write("\nOptions for specifying sets:\n");
    out.write("\t+l\t\tList of selected sets (Actions will only be performed on these sets). List has to end with\n");
    out.write("\t\t\t-1. The first set has number 0.\n");
    out.write("\t-l\t\tList of deselected sets (No Action will be performed on these sets). List has to end with\n");
    out.write("\t\t\t-1. The first set has number 0.\n");
    out.write("\t\t\tIf no list is given, all sets will be printet out.\n");
    out.write("\t-1\t\tMarks the end of the list started by +l. \n");
    out.write("\t-even\t\tAct only on sets with even number (starting with 0). \n");
    out.write("\t-odd\t\tAct only on sets with odd number (starting with 0). \n");
    out.write("\t-prepend\t\tPrepend the following string in front of everything else.\n");
    out.write("\t\t\t\t\tUse prepend for each line you want to prepend.\n");
    out.write("\t-ignore n\t\tDo not handle the first n lines, but print them.\n");
}
}  // namespace

void writeOptionList(Output& out) {
    const Tool& tool = currentTool();
    if (tool.listToolOptions)
        tool.listToolOptions(out);
    else
        out.write(tool.option_list);
}

void writeDescription(Output& out) {
    const Tool& tool = currentTool();
    if (tool.printToolDescription)
        tool.printToolDescription(out);
    else
        out.write(tool.description);
}

void writeOptionsHelp(Output& out) {
    const Tool& tool = currentTool();
    if (tool.printToolOptionsDescription)
        tool.printToolOptionsDescription(out);
    else
        out.write(tool.options_help);
}

void writeToolVersion(Output& out) {
    const Tool& tool = currentTool();
    if (tool.printToolVersion)
        tool.printToolVersion(out);
    else
        out.write(tool.version);
}

void writeExample(Output& out, int argc, char** argv) {
    const Tool& tool = currentTool();
    if (tool.printExample)
        tool.printExample(out, argc, argv);
    else
        out.write(tool.example);
}

void printVersion(Output& out, const std::string& name) {
    out.printf("%s - \t%s.\n\t", name.c_str(), VERSION);
    writeToolVersion(out);
}

void printHelp(Output& out, int argc, char** argv, int long_help) {
    const Tool& tool = currentTool();
    out.printf("NAME\n\t%s - a PTKToolbox module\n\n", getToolName().c_str());
    if (long_help) {
        out.write("AUTHOR\n");
        out.write("\tThe ptk developers, aerodynamic design and grid group\n");
        out.write("\temail\t\t: ptk-developers@localhost\n");
        out.printf("\t%s\n\t", VERSION);
        writeToolVersion(out);
    }
    out.write("\n\nDESCRIPTION\n");
    writeDescription(out);
    if (long_help) {
        out.write("\n\nGENERAL DESCRIPTION\n");
        out.write("\tThis Program is part of the ptk-tool family. These tools are made\n");
        out.write("\tfor manipulation of point data (of a given dimension). Points can be\n");
        out.write("\tseperated into several sets by using a '&' as separator. One\n");
        out.write("\tline should only contain either a point or a separator. \n");
        out.write("\n");
        if (tool.reads_input) {
            out.write("\tInput data is either read from standard input (keyboard or pipe)\n");
            out.write("\tor from input filename specified by the -f option.\n");
            out.write("\n");
        }
        out.write("\tThe programs of the ptk-family can be combined through pipes\n");
        out.write("\tto perform certain actions at one time.\n");
        out.write("\t\n");
        out.write(
            "\tDataformat: The point data must be in ASCII-Format. One line can only contain one point. All "
            "coordinates of one point must be in one line. (As long as nothing else is said by the program. \n");
        out.write("\t\n");
    }
    out.write("\nSYNOPSIS:\n\t-[");
    writeOptionList(out);
    out.write("h o v noc nof now skip ");
    if (tool.reads_input) {
        out.write("f m ");
        out.write("c e i s l");
    }
    out.write("]\n\n");
    if (long_help)
        writeGlobalOptions(out);
    else
        out.write("\t-help\tFor help on all options.\n");
    out.write("\nSpecial Options:\n");
    writeOptionsHelp(out);
    out.write("\n\nExample Input Data:\n\n");
    writeExample(out, argc, argv);
    out.write("\n\nExample Output Data:\n\n");
    printTest(out, argc, argv);
    // The self-test closes the output at the end of its run; this line only
    // comes out when it could not run.
    if (long_help && !out.closed()) {
        out.write("\n");
        out.write("Please send comments and bug reports to ptk-developers@localhost\n");
    }
}

void printTest(Output& out, int argc, char** argv) {
    // Input files given on the command line take the example's place. When
    // one of them cannot be opened the self-test cannot run, and writes
    // nothing, as when its example cannot be handed over: asking for help
    // must not end with an input's error.
    if (currentTool().reads_input && !inputsCanBeOpened(argc, argv)) return;
    // The example is handed to the run as its standard input straight from
    // memory: no temporary file, nothing left behind.
    std::string example;
    {
        Output text(&example);
        writeExample(text, argc, argv);
    }
    replaceStdin(std::move(example));
    doAction(out, argc, argv);
}

}  // namespace ptk
