// The lines of a project file as the reader splits them: long lines read
// in pieces, remarks it takes for keys, section names not quite right, keys
// found inside other text or misspelled, NUL bytes and lone carriage
// returns.
#include <kelvaron/kelvaron.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/diagnoser.h"
#include "diagnosis/keys.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

// Blanks before the ";": the reader takes the line for one of keys.
bool IsIndentedRemark(const TracedPiece &oPiece) {
  // Blanks go first, so a ";" behind any number of them is seen. The empty test must come before
  // front(), which has no defined result on the empty view that a piece of blanks leaves.
  const std::string_view sText = TrimBlanks(oPiece.sText);
  return !sText.empty() && sText.front() == ';';
}

// "Lwl 10", "Lwl: 10": the word, then a number.
bool LooksLikeKeyAndNumber(std::string_view sLine, std::string_view sWord) {
  // "Lwl: 10" with the word Lwl leaves ": 10"; the loop strips the colon and the blank, and
  // NumberLength then sees "10". Blanks and colons may come in any number and order.
  std::size_t nAt = sLine.find(sWord);
  if (nAt == std::string_view::npos) return false;
  std::string_view sRest = sLine.substr(nAt + sWord.size());
  while (!sRest.empty() &&
         (IsReaderBlank(sRest.front()) || sRest.front() == ':')) {
    sRest.remove_prefix(1);
  }
  return NumberLength(sRest) > 0;
}

// Writes one report for the whole piece, listing each key that took a value from it, and marks the
// piece's keys in abRemarkKeys, which is indexed like aoKeys.
void CheckIndentedRemark(Diagnoser &oD, std::size_t nPiece) {
  const TracedPiece &oPiece = oD.oTrace.aoPieces[nPiece];
  std::string sText =
      "the line starts with blanks before its \";\", so it is no comment: "
      "the reader reads it as a line of keys";
  const std::size_t nKeysEnd = oD.oTrace.KeysEnd(nPiece);
  for (std::size_t n = oPiece.nFirstKey; n < nKeysEnd; ++n) {
    const TracedKey &oKey = oD.oTrace.aoKeys[n];
    // Marked before the value test, so a key found without a value counts as part of the remark
    // too, though the text leaves it out.
    oD.abRemarkKeys[n] = true;
    if (!oKey.bHasValue) continue;
    sText += std::string(n == oPiece.nFirstKey ? " and" : ",") + " takes " +
             oKey.pField->pchKey + "=" +
             PlainText(TrimBlanks(oKey.sValue), 20) + " from it";
  }
  oD.Add(oPiece.nSection, "", oPiece.nLine,
         sText + ": write the \";\" first on the line.", "indented remark");
}

// Measures the line by adding up the pieces that share its line number, starting at nFirst, which
// must be the line's first piece. The sum is the length of the whole line, not of one piece.
void CheckLongLine(Diagnoser &oD, std::size_t nFirst) {
  const std::vector<TracedPiece> &aoPieces = oD.oTrace.aoPieces;
  const int nLine = aoPieces[nFirst].nLine;
  std::size_t nLength = 0;
  std::size_t nPieces = 0;
  for (std::size_t n = nFirst; n < aoPieces.size(); ++n) {
    if (aoPieces[n].nLine != nLine) break;
    nLength += aoPieces[n].sText.size();
    ++nPieces;
  }
  // The first piece is not part of the rest, so two pieces leave "a line of its own" and three or
  // more leave "lines of their own". The quote comes from piece nFirst + 1, so the line must have
  // a second piece; CheckPieces calls this on bContinues.
  std::string sText =
      "the line is " + std::to_string(nLength) +
      " characters long; the reader takes at most " +
      std::to_string(nPieceLength) +
      " at a time and reads the rest, from character " +
      std::to_string(nPieceLength + 1) + " on, as " +
      (nPieces > 2 ? "lines of their own" : "a line of its own") + " (\"" +
      PlainText(aoPieces[nFirst + 1].sText, 24) +
      "\"): break it into lines of at most " + std::to_string(nPieceLength) +
      " characters.";
  oD.Add(aoPieces[nFirst].nSection, "", nLine, sText, "long line");
}

// Works in two stages: exact section names are counted first, and just a piece with none of them
// is searched for a bracketed name that comes close.
void CheckSectionNames(Diagnoser &oD, const TracedPiece &oPiece) {
  static const Section anSections[] = {Section::kSystem, Section::kHull,
                                       Section::kKeel, Section::kRudder,
                                       Section::kEnvironment};
  int nKnown = 0;
  for (Section nSection : anSections) {
    // Each section is looked for once, so a name written twice in the line counts as one and gives
    // no report.
    if (oPiece.sText.find(pchSectionName(nSection)) != std::string::npos) {
      ++nKnown;
    }
  }
  if (nKnown > 1) {
    oD.Add(oPiece.nSection, "", oPiece.nLine,
           "the line names " + std::to_string(nKnown) +
               " sections; the reader opens [" + SectionWord(oPiece.nSection) +
               "]: write one section name a line.",
           "sections in one line");
  }
  if (nKnown > 0) return;
  // A bracketed name that is not quite one of the five.
  const std::string_view sText = oPiece.sText;
  std::size_t nOpen = sText.find('[');
  while (nOpen != std::string_view::npos) {
    const std::size_t nClose = sText.find(']', nOpen);
    if (nClose == std::string_view::npos) break;
    std::string_view sInner =
        TrimBlanks(sText.substr(nOpen + 1, nClose - nOpen - 1));
    // Blanks and hyphens inside the name become underscores before the comparison: "[Hull Data]"
    // turns into Hull_Data, which equals HULL_DATA without case.
    std::string sNormal;
    for (char ch : sInner) {
      sNormal += ch == ' ' || ch == '-' ? '_' : ch;
    }
    for (Section nSection : anSections) {
      const std::string sWord = SectionWord(nSection);
      // [HULL] and [Keel] too: the name's first word.
      const std::string sFirstWord = sWord.substr(0, sWord.find('_'));
      // The first word needs its own test because the distance does not reach it: KEEL is five
      // edits from KEEL_DATA, and the limit is two. Where a name is within reach of more than one
      // section, the order of anSections decides.
      if (EqualNoCase(sNormal, sWord) || Distance(sNormal, sWord) <= 2 ||
          EqualNoCase(sNormal, sFirstWord)) {
        oD.Add(oPiece.nSection, "", oPiece.nLine,
               "\"[" + PlainText(sInner, 20) +
                   "]\" is no section name (names are written exactly, in "
                   "capitals): write " +
                   pchSectionName(nSection) +
                   "; until then the lines after it are read as part of " +
                   (oPiece.nSection == Section::kNone
                        ? std::string("no section, and ignored.")
                        : "[" + SectionWord(oPiece.nSection) + "]."),
               "section misspelled");
        // One report is enough for a piece; later brackets in it are not looked at.
        return;
      }
    }
    nOpen = sText.find('[', nClose);
  }
}

// The keys the reader finds in the piece: one found inside other text, or
// one the line gives no value. True when it found any.
bool CheckKeysFound(Diagnoser &oD, const TracedPiece &oPiece,
                    const PieceSplit &oSplit,
                    const std::vector<std::string_view> &asWords,
                    const std::vector<const TracedKey *> &apHits) {
  // A true result means the piece is dealt with, even when nothing was reported, and CheckKeyWords
  // then skips CheckMeantKey. Keys inside other text go first, since there the reader may have
  // taken a value nobody meant to give.
  const Section nSection = oPiece.nSection;
  auto HasWord = [&](std::string_view sWord) {
    return std::find(asWords.begin(), asWords.end(), sWord) != asWords.end();
  };
  // A key found inside other text: the reader looks for keys anywhere.
  for (const TracedKey *pHit : apHits) {
    // The match is by whole word and exact case. In "MyLwl=10" the word is MyLwl, so a hit on Lwl
    // counts as inside other text. When the piece has an "=", asWords holds just the words before
    // it, so a key standing only in the value part counts the same way.
    if (HasWord(pHit->pField->pchKey)) continue;
    std::string sText = "the reader finds the key " +
                        std::string(pHit->pField->pchKey) +
                        " inside this line (\"" + PlainText(oPiece.sText, 30) +
                        "\"), as it looks for keys anywhere in a line";
    if (pHit->bHasValue) {
      sText += ", and reads it as " + std::string(pHit->pField->pchKey) + "=" +
               PlainText(TrimBlanks(pHit->sValue), 20);
    }
    // This report ends the check of the piece, so other keys found without a value are named here
    // or not at all.
    for (const TracedKey *pOther : apHits) {
      if (pOther != pHit && !pOther->bHasValue) {
        sText +=
            "; " + std::string(pOther->pField->pchKey) + " is not read from it";
      }
    }
    sText +=
        ": write one key a line as Key=value with nothing after the value, "
        "and rename or remove other text (a line starting with ';' is a "
        "comment).";
    oD.Add(nSection, pHit->pField->pchKey, oPiece.nLine, sText,
           "key inside text");
    return true;
  }
  if (!apHits.empty()) {
    for (const TracedKey *pHit : apHits) {
      // From here on every hit stands as a word of its own. Those with a value need no remark, and
      // a units key is passed over even without one.
      if (pHit->bHasValue || pHit->pField->nKind == FieldKind::kUnits) {
        continue;
      }
      const std::string sKey = pHit->pField->pchKey;
      // "Lwl" alone gives the reason no "=", while "Lwl=" gives nothing after "=". The unit is
      // added only when there is one, so that the sentence keeps no stray blank.
      oD.Add(nSection, sKey, oPiece.nLine,
             "the reader finds " + sKey + " in this line, which gives it " +
                 "no value (" +
                 (oSplit.bEquals ? "nothing after \"=\"" : "no \"=\"") +
                 "), and leaves it as it was. A remark starts with ';'; a "
                 "value is written " +
                 sKey + "= with " + Meaning(*pHit->pField) +
                 (oD.Units(*pHit->pField).empty()
                      ? std::string()
                      : " " + oD.Units(*pHit->pField)) +
                 ".",
             "key without value");
    }
    return true;
  }
  return false;
}

// A line with no key the reader finds: the word the designer meant as one.
void CheckMeantKey(Diagnoser &oD, const TracedPiece &oPiece,
                   const PieceSplit &oSplit,
                   const std::vector<std::string_view> &asWords) {
  // Tries the explanations from the surest to the loosest and stops at the first that fits: no
  // section open, a key of this section, a key of another, a near miss here, a near miss anywhere.
  // Changing the order would let a guess at the spelling hide an exact match.
  const Section nSection = oPiece.nSection;
  // The dots stand in the advice where the line has no value to repeat, as in "write Lwl=...".
  const std::string sValue =
      oSplit.bValue ? PlainText(TrimBlanks(oSplit.sValue), 20) : "...";
  if (asWords.empty()) return;

  // The word the designer meant as the key.
  std::string_view sWord = oSplit.bEquals ? asWords.back() : asWords.front();
  // With an "=" the word next to it is the likeliest key, so the last word is the default; without
  // one the key is expected to come first.
  if (oSplit.bEquals) {
    // An exact key beats the default: before any section, "Lwl waterline = 10" gives Lwl, not
    // waterline. The search covers all sections, because a key in the wrong section is one of the
    // cases explained below.
    for (std::string_view sCandidate : asWords) {
      if (FindAnyField(sCandidate) == nullptr) continue;
      sWord = sCandidate;
      break;
    }
  } else if (!LooksLikeKeyAndNumber(oPiece.sText, sWord)) {
    // Without "=" only "Key 10" or "Key: 10" is taken for a key line;
    // other text in a section is the designer's own.
    return;
  }
  const std::string sWritten = PlainText(sWord, 20);
  if (nSection == Section::kNone) {
    const Field *pField = FindAnyField(sWord);
    // Kept before pField is replaced by the near match. An exact key just has to be moved, while a
    // near one must also be respelled, so the text then adds the correct line.
    const bool bExact = pField != nullptr;
    if (!bExact) pField = NearKey(sWord, Section::kNone);
    // A line such as "Lwl 10" passes the number test above but ends here without a report, since
    // text before the first section needs an "=" to be taken for a key.
    if (pField == nullptr || !oSplit.bEquals) return;
    oD.Add(Section::kNone, pField->pchKey, oPiece.nLine,
           "\"" + sWritten +
               "\" comes before any section, and the reader "
               "ignores it: move it under " +
               SectionsOf(pField->pchKey) +
               (bExact ? "."
                       : ", written " + std::string(pField->pchKey) + "=" +
                             sValue + "."),
           "before any section");
    return;
  }
  // The word is a key of this section, yet the reader found no key in the piece, so the way it is
  // written is to blame and not its spelling or place.
  if (const Field *pHere = FindField(nSection, sWord)) {
    const std::string sKey = pHere->pchKey;
    // "T = 1.9" comes here, and the advice is T=1.9. "T 1.9" has no "=", so it gets the general
    // text below.
    if (sKey == "T" && oSplit.bEquals) {
      oD.Add(nSection, sKey, oPiece.nLine,
             "\"" + PlainText(oPiece.sText, 24) +
                 "\" is not read: the reader knows the total draft only as "
                 "\"T=\", with no blank before \"=\": write T=" +
                 sValue + ".",
             "total draft blank");
    } else {
      oD.Add(nSection, sKey, oPiece.nLine,
             "\"" + PlainText(oPiece.sText, 24) + "\" gives " + sKey +
                 " no value the reader can see: write " + sKey + "=" + sValue +
                 ".",
             "no value seen");
    }
    return;
  }
  // Comes after the lookup in the open section, so a key that several sections share is not sent
  // elsewhere when it belongs here.
  if (const Field *pElsewhere = FindAnyField(sWord)) {
    oD.Add(nSection, pElsewhere->pchKey, oPiece.nLine,
           std::string(pElsewhere->pchKey) + " is a key of " +
               SectionsOf(pElsewhere->pchKey) + "; in [" +
               SectionWord(nSection) +
               "] the reader ignores it: move the line under " +
               SectionsOf(pElsewhere->pchKey) + ".",
           "key of another section");
    return;
  }
  // "lwl=10" under [HULL_DATA] differs from Lwl by case alone, which is distance 0, and the advice
  // is Lwl=10. The open section is tried before the others, so a near key here wins even if one
  // elsewhere is closer.
  if (const Field *pNear = NearKey(sWord, nSection)) {
    oD.Add(nSection, pNear->pchKey, oPiece.nLine,
           "\"" + sWritten +
               "\" is no key (keys are spelled exactly, capitals " +
               "included), so the reader ignores the line: did you mean " +
               pNear->pchKey + "? Write " + pNear->pchKey + "=" + sValue + ".",
           "key misspelled");
    return;
  }
  // The last try; a word near no key at all is left without a report.
  if (const Field *pNear = NearKey(sWord, Section::kNone)) {
    oD.Add(nSection, pNear->pchKey, oPiece.nLine,
           "\"" + sWritten + "\" is no key, and the reader ignores the line: " +
               "did you mean " + pNear->pchKey + "? It belongs under " +
               SectionsOf(pNear->pchKey) + ", written " + pNear->pchKey + "=" +
               sValue + ".",
           "key misspelled elsewhere");
  }
}

void CheckKeyWords(Diagnoser &oD, std::size_t nPiece) {
  const TracedPiece &oPiece = oD.oTrace.aoPieces[nPiece];
  const PieceSplit oSplit = SplitPiece(oPiece.sText);
  // With an "=" only the part before it is split into words, so text in the value is not mistaken
  // for the key. The words are views into the piece's text and stay valid only while that text is
  // unchanged.
  const std::vector<std::string_view> asWords =
      Words(oSplit.bEquals ? oSplit.sKeyPart : oPiece.sText);
  std::vector<const TracedKey *> apHits;
  const std::size_t nKeysEnd = oD.oTrace.KeysEnd(nPiece);
  for (std::size_t n = oPiece.nFirstKey; n < nKeysEnd; ++n) {
    // These point into aoKeys, which must not grow while the checks below use them.
    apHits.push_back(&oD.oTrace.aoKeys[n]);
  }
  if (CheckKeysFound(oD, oPiece, oSplit, asWords, apHits)) return;
  CheckMeantKey(oD, oPiece, oSplit, asWords);
}

}  // namespace

// Runs the line checks over the pieces in file order. One piece can get several reports: a long
// line is still checked for section names and keys.
void CheckPieces(Diagnoser &oD) {
  const std::vector<TracedPiece> &aoPieces = oD.oTrace.aoPieces;
  for (std::size_t n = 0; n < aoPieces.size(); ++n) {
    const TracedPiece &oPiece = aoPieces[n];
    // Comes before the other tests, so a first piece marked as a comment brings no long-line
    // report either.
    if (oPiece.bComment) continue;
    // The n == 0 test guards the look at the piece before. Later pieces start in the middle of a
    // line, so blanks and a ";" at their start say nothing about how the line begins.
    const bool bFirstOfLine = n == 0 || aoPieces[n - 1].nLine != oPiece.nLine;
    if (bFirstOfLine && oPiece.bContinues) CheckLongLine(oD, n);
    if (bFirstOfLine && IsIndentedRemark(oPiece)) {
      CheckIndentedRemark(oD, n);
      // The remark's report already lists the keys taken from it; going on would report the same
      // keys again as found inside text.
      continue;
    }
    CheckSectionNames(oD, oPiece);
    CheckKeyWords(oD, n);
  }
}

// one long line, read in pieces.
void CheckLoneReturns(Diagnoser &oD) {
  int nLine = 1;
  std::size_t nCount = 0;
  int nFirst = 0;
  for (std::size_t n = 0; n < oD.sFileText.size(); ++n) {
    if (oD.sFileText[n] == '\n') ++nLine;
    if (oD.sFileText[n] != '\r') continue;
    if (n + 1 < oD.sFileText.size() && oD.sFileText[n + 1] == '\n') continue;
    if (n + 1 == oD.sFileText.size()) continue;  // the reader drops a last one
    if (nCount++ == 0) nFirst = nLine;
  }
  if (nCount == 0) return;
  oD.Add(Section::kNone, "", nFirst,
         "the file ends " + std::to_string(nCount) +
             (nCount == 1 ? " line" : " lines") +
             " with a carriage return alone, which the reader does not take "
             "for a line end, so what follows stays on the same line: save "
             "the file with LF or CR LF line ends.",
         "lone returns");
}

void CheckNulBytes(Diagnoser &oD) {
  const std::vector<TracedPiece> &aoPieces = oD.oTrace.aoPieces;
  // Both lists are walked once side by side: nPiece only moves forward and stops at the first
  // piece whose line is not before the current one.
  std::size_t nPiece = 0;
  int nLine = 1;
  int nFlagged = 0;
  for (char ch : oD.sFileText) {
    if (ch == '\n') ++nLine;
    // Gives at most one report a line, however many NUL bytes it holds. Lines count from 1, so the
    // starting 0 matches none.
    if (ch != '\0' || nLine == nFlagged) continue;
    nFlagged = nLine;
    // The pieces come in the order of the lines.
    while (nPiece < aoPieces.size() && aoPieces[nPiece].nLine < nLine) {
      ++nPiece;
    }
    // Looks at the line's first piece alone. The line is already flagged by now, so further NUL
    // bytes in a comment line are passed over as well.
    if (nPiece < aoPieces.size() && aoPieces[nPiece].bComment) continue;
    oD.Add(Section::kNone, "", nLine,
           "the line holds a NUL byte, and the reader ignores the rest of its "
           "piece after it: remove it (save the file as plain text).",
           "nul byte");
  }
}

}  // namespace kelvaron
