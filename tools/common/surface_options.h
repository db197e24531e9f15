// The options of the tools that offset points along normals and of the
// surface-area tool, which reads the same command line the same way.
//
// -distance selects a fixed offset length; as long as it is 0.0 the offset is
// the normal times -scale (negated by -outside). Both together make no sense:
// -scale is then noticed and reported, but its value is not read and -outside
// is not looked up, so both show up among the unknown options at the end of
// the run. -closed closes the rows and the grid's columns, -closedu and
// -closedv only one of them.
#pragma once

#include "framework/args.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

// The offset along the normal: the fixed length, or the factor on the normal.
struct OffsetOptions {
    double distance = 0.0;  // fixed offset length (-distance); 0.0 selects the scale mode
    double scale = 1.0;     // factor on the normal in the scale mode (-scale, negated by -outside)
};

// The offset options and how the grid of rows closes.
struct SurfaceOptions {
    double distance = 0.0;  // fixed offset length (-distance); 0.0 selects the scale mode
    double scale = 1.0;     // factor on the normal in the scale mode (-scale, negated by -outside)
    int closedu = 0;        // every row is a closed curve (-closed, -closedu)
    int closedv = 0;        // the last row is followed by the first (-closed, -closedv)
};

// Reads -distance, then -scale and -outside as far as they apply.
inline void readOffsetOptions(int argc, char** argv, OffsetOptions& options) {
    getArgValue(argc, argv, "-distance", "%lf", &options.distance);
    if (options.distance == 0.0) {
        getArgValue(argc, argv, "-scale", "%lf", &options.scale);
        if (getArgNo(argc, argv, "-outside")) options.scale = -options.scale;
    } else if (getArgNo(argc, argv, "-scale") && settings.warnings) {
        msg("-scale and -distance can't be used together!\n");
    }
}

// The option reader of the surface tools: the offset, then the closing of
// the rows (-closed) or of either direction alone.
inline void initSpecialArgs(int argc, char** argv, SurfaceOptions& options) {
    OffsetOptions offset;
    readOffsetOptions(argc, argv, offset);
    options.distance = offset.distance;
    options.scale = offset.scale;
    if (getArgNo(argc, argv, "-closed")) {
        options.closedu = 1;
        options.closedv = 1;
    } else {
        if (getArgNo(argc, argv, "-closedu")) options.closedu = 1;
        if (getArgNo(argc, argv, "-closedv")) options.closedv = 1;
    }
}

}  // namespace ptk
