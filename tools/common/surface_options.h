// The options of the tools that offset curves and surfaces along their
// normals, read by one function so that every such tool (and the surface
// integral, which takes the same command line) reads them alike.
//
// -distance d   fixed offset distance; 0.0 selects the scale mode
// -scale f      factor on the normal in the scale mode (not read with -distance)
// -outside      negates the factor (not looked up with -distance)
// -closed       a curve tool: the curves are closed; a surface tool: both
//               directions of the grid are closed
// -closedu, -closedv  a surface tool without -closed: rows closed, or the last
//               row followed by the first
#pragma once

#include "framework/args.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

struct SurfaceOptions {
    double distance = 0.0;  // fixed offset distance; 0.0 selects the scale mode
    double scale = 1.0;     // factor on the normal in the scale mode
    int closed = 0;         // curve tools: the curves are closed
    int closedu = 0;        // surface tools: every row is a closed curve
    int closedv = 0;        // surface tools: the last row is followed by the first
};

// Which closed-curve options a tool reads.
enum class ClosedOptions { Curve, Surface };

inline void readSurfaceOptions(int argc, char** argv, SurfaceOptions& options, ClosedOptions closed) {
    getArgValue(argc, argv, "-distance", "%lf", &options.distance);
    if (options.distance == 0.0) {
        getArgValue(argc, argv, "-scale", "%lf", &options.scale);
        if (getArgNo(argc, argv, "-outside")) options.scale = -options.scale;
    } else if (getArgNo(argc, argv, "-scale") && settings.warnings) {
        // The value after -scale stays unread and is reported as unknown.
        msg("-scale and -distance can't be used together!\n");
    }
    if (closed == ClosedOptions::Curve) {
        if (getArgNo(argc, argv, "-closed")) options.closed = 1;
        return;
    }
    if (getArgNo(argc, argv, "-closed")) {
        options.closedu = 1;
        options.closedv = 1;
    } else {
        if (getArgNo(argc, argv, "-closedu")) options.closedu = 1;
        if (getArgNo(argc, argv, "-closedv")) options.closedv = 1;
    }
}

}  // namespace ptk
