// The project file's keys as Python names them: the model's lists of keys
// and sections (<kelvaron/project-keys.h>), their short names ("hull",
// "keel", ...) and meanings the attributes' documentation.
#ifndef KELVARON_PYTHON_KEYS_H_
#define KELVARON_PYTHON_KEYS_H_

#include <kelvaron/project-keys.h>

#include <string>
#include <vector>

namespace kelvaron_python {

// "hull", "keel", "rudder", "environment", "system"; "" for kNone.
const char *SectionName(kelvaron::Section nSection);

// The keys of one section a section view shows as attributes: its
// identifier and its real keys, in the file's order.
std::vector<const kelvaron::ProjectKey *> AttributeKeys(
    kelvaron::Section nSection);

// The docstring of a key's attribute: the model's meaning and unit, "The
// length of the waterline; m, or in.".
const char *KeyDoc(const kelvaron::ProjectKey &oKey);

// The docstring of a project's view of nSection: its header and keys,
// "[KEEL_DATA]: KeelId, MeanChord, WettedArea, Volume, Weight.".
const char *SectionDoc(kelvaron::Section nSection);

// The real key a sweep's keyword names: "Lwl", or with its section
// "keel_WettedArea" for a key of more than one section. Raises ValueError
// for none or more than one.
const kelvaron::ProjectKey &SweepKey(const std::string &sName);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_KEYS_H_
