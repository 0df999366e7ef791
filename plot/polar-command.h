// kelvaron-plot --polar: the speed polar of a project and its sail plan as
// a picture.
#ifndef KELVARON_PLOT_POLAR_COMMAND_H_
#define KELVARON_PLOT_POLAR_COMMAND_H_

// The words from argv[2] on (argv[1] is "--polar"); the exit status: 0 the
// picture written, 1 a file cannot be read or the polar is refused (the
// message says why) or the picture cannot be written, 2 a wrong command
// line (the usage is printed from pchUsage).
int nPlotPolar(int argc, char *argv[], const char *pchUsage);

#endif  // KELVARON_PLOT_POLAR_COMMAND_H_
