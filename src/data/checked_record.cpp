/*
 * Holds the slow failure paths of CheckedRecord: each notes one problem with the section, row and
 * field in the query's RecordDamage and returns the field's text, so the inline read can go on.
 */
#include "data/checked_record.h"

#include "data/field_rules.h"
#include "data/record_fields.h"

namespace tavra {
namespace {
constexpr RecordField kWholeRecord{"record", 0, 0, FieldKind::Unread};
}  // namespace

void CheckedRecord::NotInTable() const {
  damage_.Note(section_, row_, kWholeRecord, u"", "is not in the table");
}

std::u16string_view CheckedRecord::Fail(const RecordField& field, std::u16string_view value,
                                        const char* problem) const {
  damage_.Note(section_, row_, field, value, problem);
  return value;
}

void CheckedRecord::NotARange(const RecordField& lastField) const {
  Fail(lastField, Field(record_, lastField), "does not end a range of the table it refers to");
}

std::u16string_view CheckedRecord::NotANumber(const RecordField& field) const {
  return Fail(field, Field(record_, field), "is not a number");
}

std::u16string_view CheckedRecord::NotATime(const RecordField& field) const {
  return Fail(field, Field(record_, field), "is not a time HHMM");
}

std::u16string_view CheckedRecord::NotARow(const RecordField& field, unsigned target) const {
  std::u16string_view text = Field(record_, field);
  // Digits that name a row at or past the target table's size are reported as beyond it; anything
  // else, such as blanks or letters, is reported as not a row number.
  return IsNumberText(text, field.Length()) && DigitsValue(text) >= data_.Table(target).size()
             ? Fail(field, text, "is beyond the table it refers to")
             : Fail(field, text, "is not a row number");
}

}  // namespace tavra
