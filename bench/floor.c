/* The floor of a run: what "kelvaron examples/sloop.kvp" costs without any
 * computing or formatting; it reads the project, backs up and writes the
 * same bytes and prints the same report, all from constant text. Its I/O is
 * the run's own: the folder locked, each file written to a new temporary
 * file, flushed to the disk and renamed over the old one, the folder
 * flushed; that much every run must pay to keep its files whole. Its
 * texts are the recorded ones, written into floor-texts.h by
 * bench/floor-texts.py (bench/measure.sh does both steps):
 *   python3 bench/floor-texts.py \
 *     tests/characterization/expected/arg-example-sloop.txt > floor-texts.h
 *   cc -O2 -I. -o floor bench/floor.c && ./floor examples/sloop.kvp */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

/* The report before the project's name (szBanner) and after it (szOpened,
 * szReport); drag.prn, optimum.prn and Kelvaron.kvp of the example sloop
 * (szDrag, szOptimum, szProject) as the program writes them, the saved
 * project with a creation date of the same form as the real one. All as
 * the characterization set records the example's run. */
#include "floor-texts.h"

/* Whole file into memory, as the reader takes it. */
static size_t ReadWhole(const char *pfnFile, char *pchBuffer, size_t nRoom) {
  int nFile = open(pfnFile, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  size_t nUsed = 0;
  ssize_t nRead;
  if (nFile < 0) return (size_t)-1;
  while ((nRead = read(nFile, pchBuffer + nUsed, nRoom - nUsed)) > 0) {
    nUsed += (size_t)nRead;
  }
  close(nFile);
  return nUsed;
}

static void WriteWhole(const char *pfnFile, const char *pchText,
                       size_t nLength) {
  char szTemp[256];
  int nFile, nFolder;
  snprintf(szTemp, sizeof szTemp, ".%s.%ld-0.tmp", pfnFile, (long)getpid());
  nFile = open(szTemp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               0666);
  if (nFile < 0) return;
  if (write(nFile, pchText, nLength) != (ssize_t)nLength) abort();
  fsync(nFile);
  close(nFile);
  rename(szTemp, pfnFile);
  nFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  fsync(nFolder);
  close(nFolder);
}

/* The previous project read whole, then written as the backup. */
static void Backup(const char *pfnFrom, const char *pfnTo) {
  static char achPrevious[65536];
  size_t nLength = ReadWhole(pfnFrom, achPrevious, sizeof achPrevious);
  if (nLength != (size_t)-1) WriteWhole(pfnTo, achPrevious, nLength);
}

int main(int argc, char *argv[]) {
  const char *pchFile = argc > 1 ? argv[1] : "Kelvaron.kvp";
  static char achProject[65536];
  int nLock = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  flock(nLock, LOCK_EX);
  fputs(szBanner, stdout);
  fputs(pchFile, stdout);
  fputs(szOpened, stdout);
  if (ReadWhole(pchFile, achProject, sizeof achProject) == (size_t)-1) {
    fputs("\n     - Could not open project data file.\n", stdout);
    return 255;
  }
  WriteWhole("drag.prn", szDrag, sizeof szDrag - 1);
  Backup("Kelvaron.kvp", "Kelvaron.bak");
  WriteWhole("Kelvaron.kvp", szProject, sizeof szProject - 1);
  WriteWhole("optimum.prn", szOptimum, sizeof szOptimum - 1);
  fputs(szReport, stdout);
  close(nLock);
  return 0;
}
