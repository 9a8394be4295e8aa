// One check for every form of the dialogs: each bound field of the form's table is typed the values a
// slip of the finger or a pasted number brings (its edges, a step inside and outside them, the largest
// doubles of both signs, a number below the smallest normal double and 2^32). A value inside the field's
// range is taken as typed; any other is refused with the field's message on its control, and the form's
// copy keeps every value it had. No bound field may take ±1e308 or 2^32: each has a finite range.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "FieldText.h"
#include "RecordForm.h"

namespace dialogs::testing {

// What the copy holds in its bound fields, in table order.
template <typename Record>
std::vector<double> BoundNumbers(Record& record) {
    std::vector<double> numbers;
    dialogkit::VisitBoundFields(
        record, [&](const FieldInfo&, auto& member) { numbers.push_back(dialogkit::FieldNumber(member)); });
    return numbers;
}

inline std::vector<double> TypedValuesFor(const FieldInfo& field) {
    const double step = field.range.wholeNumbers ? 1.0 : std::pow(10.0, -field.decimals);
    return {field.range.low,
            field.range.high,
            field.range.low + step,
            field.range.high - step,
            field.range.low - step,
            field.range.high + step,
            1e308,
            -1e308,
            1e-320,
            4294967296.0};
}

inline std::string TypedText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Types each value into one field at a time, on a form loaded from `original`.
template <dialogkit::RecordForm Form>
void ExpectEveryBoundFieldHeldToItsRange(const Form& prototype, const typename Form::Record& original,
                                         const char* formName) {
    typename Form::Record fields = original;
    std::size_t fieldIndex = 0;
    dialogkit::VisitBoundFields(fields, [&](const FieldInfo& field, auto& member) {
        using Member = std::remove_cvref_t<decltype(member)>;
        for (const double value : TypedValuesFor(field)) {
            const std::string text = TypedText(value);
            const std::string what = std::string(formName) + " " + std::string(field.key) + " = " + text;
            for (const double beyondEveryRange : {1e308, -1e308, 4294967296.0}) {
                EXPECT_FALSE(field.range.Contains(beyondEveryRange)) << what;
            }
            Form form = prototype;
            form.Load(original);
            const std::vector<double> before = BoundNumbers(form.Edited());
            dialogkit::FormEntries entries;
            entries.EnterText(field.controlId, text);
            const std::optional<dialogkit::FormProblem> problem =
                dialogkit::TakeEntries(form.Edited(), entries);

            const std::optional<double> read = dialogkit::ReadFieldNumber(text);
            if (read && field.range.Contains(*read)) {
                EXPECT_EQ(problem, std::nullopt) << what;
                Member taken{};
                dialogkit::StoreFieldNumber(taken, *read);
                std::vector<double> expected = before;
                expected[fieldIndex] = dialogkit::FieldNumber(taken);
                EXPECT_EQ(BoundNumbers(form.Edited()), expected)
                    << what << ": the typed field alone takes it";
                continue;
            }
            const dialogkit::FormProblem refusal =
                read ? dialogkit::FormProblem{field.controlId, dialogkit::kOutOfRangeMessage,
                                              dialogkit::ShowRange(field)}
                     : dialogkit::FormProblem{field.controlId, dialogkit::kNoNumberMessage, std::string()};
            EXPECT_EQ(problem, refusal) << what;
            EXPECT_EQ(BoundNumbers(form.Edited()), before) << what << ": a refusal leaves the copy as it was";
        }
        ++fieldIndex;
    });
}

}  // namespace dialogs::testing
