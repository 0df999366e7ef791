// The record's fields one after the other, in one list for both ways.
#include "sweep-record.h"

#include <cstring>
#include <type_traits>

namespace kelvaron_python {
namespace {

// Every field of the record, in its order; a field added to the record
// belongs here too, or the blocks of a sweep elsewhere would not see it.
template <typename RecordT, typename FieldF>
void ForEachField(RecordT &oRecord, FieldF fnField) {
  auto &oHD = oRecord.oHD;
  fnField(oHD.nHullId);
  fnField(oHD.dLwl);
  fnField(oHD.dLoa);
  fnField(oHD.dBwl);
  fnField(oHD.dBoa);
  fnField(oHD.dTc);
  fnField(oHD.dT);
  fnField(oHD.dWettedArea);
  fnField(oHD.dAw);
  fnField(oHD.dCp);
  fnField(oHD.dLcb);
  fnField(oHD.dDisplV);
  fnField(oHD.dDisplMass);
  auto &oKD = oRecord.oKD;
  fnField(oKD.nKeelId);
  fnField(oKD.dMeanChord);
  fnField(oKD.dWettedArea);
  fnField(oKD.dVolume);
  fnField(oKD.dWeight);
  auto &oRuD = oRecord.oRuD;
  fnField(oRuD.nRudderId);
  fnField(oRuD.dMeanChord);
  fnField(oRuD.dWettedArea);
  fnField(oRuD.dVolume);
  fnField(oRecord.dHeelAngle);
  fnField(oRecord.dWaterDensity);
  fnField(oRecord.dBoatSpeed);
  fnField(oRecord.szProjectName);
  fnField(oRecord.nChanged);
  fnField(oRecord.nInputMetric);
  fnField(oRecord.nOutputMetric);
}

}  // namespace

std::string RecordBytes(const kelvaron::Project &oRecord) {
  std::string sBytes;
  ForEachField(oRecord, [&sBytes](const auto &oField) {
    static_assert(std::is_trivially_copyable<
                  std::remove_reference_t<decltype(oField)>>::value);
    sBytes.append(reinterpret_cast<const char *>(&oField), sizeof oField);
  });
  return sBytes;
}

bool RecordOfBytes(const std::string &sBytes, kelvaron::Project *pRecord) {
  std::size_t nSize = 0;
  ForEachField(*pRecord, [&nSize](auto &oField) { nSize += sizeof oField; });
  if (sBytes.size() != nSize) return false;
  std::size_t nAt = 0;
  ForEachField(*pRecord, [&sBytes, &nAt](auto &oField) {
    std::memcpy(&oField, sBytes.data() + nAt, sizeof oField);
    nAt += sizeof oField;
  });
  return true;
}

}  // namespace kelvaron_python
