// A whole batch run as values: from the command line's words, the project
// file as read, the previous "Kelvaron.kvp" as read and the date, everything
// the run decides: what it prints and where, which files it replaces in
// which order with which bytes, what it says when a replacement fails, the
// fatal check that stopped it and its exit status. Whoever carries the plan
// out (the console program through its files, the page from its downloads)
// decides nothing of the sequence itself.
//
//   kelvaron::RunInput oInput;
//   oInput.asArgs = {"sloop.kvp"};
//   oInput.oProject = {kelvaron::ReadStatus::kOk, sBytes};
//   oInput.sDate = "April 07, 2001, 16:26";
//   kelvaron::RunPlan oPlan = kelvaron::PlanRun(oInput);
//   const kelvaron::RunStep *pDrag = oPlan.pReplacementOf("drag.prn");
#ifndef KELVARON_RUN_H_
#define KELVARON_RUN_H_

#include <kelvaron/checks.h>
#include <kelvaron/design.h>
#include <kelvaron/file-read.h>
#include <kelvaron/kelvaron.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

// The project file a run reads: the first word of the command line, or
// "Kelvaron.kvp" without one; sMessage is the console line that says so,
// the name's control bytes escaped (kelvaron/console-text.h).
struct ProjectFile {
  std::string sName;
  std::string sMessage;
};
ProjectFile ProjectFileOf(const std::vector<std::string> &asArgs);

// The fixed names of the saved project and its backup.
inline constexpr char szSavedProject[] = "Kelvaron.kvp";
inline constexpr char szBackup[] = "Kelvaron.bak";

// Every file a run writes: temporary files of these names that a killed
// run left behind are removed by the next one in the folder.
inline constexpr const char *apchRunOutputs[] = {"drag.prn", "optimum.prn",
                                                 szSavedProject, szBackup};

// Said once at the end of a run whose folder could not be flushed to the
// disk after a replacement (a folder that can be written but not read).
inline constexpr char szFolderNotFlushed[] =
    "\n     - The folder's entries could not be flushed to the disk; the files "
    "were replaced but may not survive a power failure.\n";

// The exit statuses of a run.
inline constexpr int nStatusComplete = 0;
// A fatal check failed; with --strict also: the project has problems.
inline constexpr int nStatusFatalCheck = 1;
// Completed, but an output was not written in full or the previous project
// could not be backed up (the old files are kept), or no total on the
// optimizer's grid is a number up to 99999999999.9 N (no optimum found).
inline constexpr int nStatusIncomplete = 2;
// The project file cannot be read or the hull check refuses it; the process
// sees -1 as 255.
inline constexpr int nStatusRefused = 255;

struct RunInput {
  std::vector<std::string> asArgs;  // the words after the program name
  FileRead oProject;   // the file ProjectFileOf(asArgs) names, as read
  FileRead oPrevious;  // "Kelvaron.kvp" before the run, regular files only
  std::string sDate;   // the saved project's creation date
  // `kelvaron --strict`: when --check would flag the project, the run
  // writes no file and prints nothing on standard output, only the problems
  // on standard error (FormatProblemLines and a last line), and ends with
  // nStatusFatalCheck; otherwise it is a normal run.
  bool bStrict = false;
  // Standard error is a terminal: the plan carries sProblems. Either costs
  // a diagnosis of the project file.
  bool bForTerminal = false;
  // oProject's record and its design's run, already read and computed by
  // its diagnosis (Diagnose(sBytes, &oRead)): the run takes them instead of
  // reading the bytes again. nullptr, or bRead false: the run reads them.
  const ReadDesign *pRead = nullptr;
};

// One thing the run does, in order.
struct RunStep {
  enum class Kind {
    kOut,      // sText to standard output
    kErr,      // sText to standard error
    kReplace,  // sFile replaced whole by sText (ReplaceFile)
  };
  Kind nKind = Kind::kOut;
  std::string sText;
  std::string sFile;
  // kReplace: printed to standard output when the replacement fails; empty
  // for a failure the run passes over in silence (the exit status tells).
  std::string sIfFailed;
  // Carried out only when the step just before it succeeded: the saved
  // project after its backup, or the previous project would be lost.
  bool bAfterSuccess = false;
  // kReplace: the file whose permission bits a new sFile takes; empty for
  // sFile's own.
  std::string sModeFrom;
};

struct RunPlan {
  std::vector<RunStep> aoSteps;
  // The exit status when every replacement succeeds: nStatusComplete, or
  // nStatusIncomplete when the backup is known beforehand to be impossible
  // or the grid has no optimum, or nStatusRefused, or nStatusFatalCheck.
  int nStatus = nStatusComplete;
  // The fatal check that ended the run, and its console line without the
  // line end; nullptr and empty when none did.
  const CheckSite *pFailedCheck = nullptr;
  std::string sFailure;
  // Plain words for a person at a terminal where the run stops without a
  // word of its own (a hull-check code without a message, no wetted area,
  // no or a wrong BoatSpeed), ending in a line end; empty otherwise.
  std::string sHint;
  // With bForTerminal, for a project --check would flag: one more line at
  // the end of the run, on standard error, which says how many problems
  // there are, the first one and the command to see them all
  // (FormatProblemSummary); empty otherwise.
  std::string sProblems;

  // What the run computed, as far as it came, for those who show it: the
  // record as read and in metric (defaults when the file could not be
  // read), the design's run with its figures beside the optimum (computed
  // once; the diagnosis for --strict and a terminal takes it), and of it the
  // hull check (none when the file could not be read or the check stopped
  // on a fatal check), the table and the grid as far as the run's steps
  // went.
  Project oAsRead;
  Project oMetric;
  DesignRun oDesign;
  std::optional<HullCheck> oCheck;
  std::optional<ResistanceTable> oTable;
  std::optional<OptimumGrid> oGrid;

  // The status of the run once carried out: a replacement that failed
  // turns a complete run into nStatusIncomplete.
  int nExitStatus(bool bEveryFileReplaced) const {
    return nStatus == nStatusComplete && !bEveryFileReplaced ? nStatusIncomplete
                                                             : nStatus;
  }
  // The replacement of sFile, or nullptr when the run does not write it.
  const RunStep *pReplacementOf(std::string_view sFile) const;
};

// The whole run for oInput. Never throws for any bytes of the project file:
// a fatal check ends the plan with its line on standard error.
RunPlan PlanRun(const RunInput &oInput);

// `kelvaron --check FILE` as values: the project read as a run reads it and
// what is wrong with it, for standard output; no file is written. nStatus
// nStatusComplete: the run would complete and nothing is flagged;
// nStatusFatalCheck (1): something is; nStatusRefused: the file cannot be
// read (sOut then says so, and oDiagnosis is empty).
struct CheckRun {
  std::string sOut;
  int nStatus = nStatusComplete;
  Diagnosis oDiagnosis;
};
// oProject is the file sFile names, as read.
CheckRun PlanCheck(const FileRead &oProject, const std::string &sFile);

}  // namespace kelvaron

#endif  // KELVARON_RUN_H_
