/*
 * Builds an XLSX file through libxlsxwriter: the constructor creates the workbook and its two date
 * formats, addSheet() hands out the indexes that the cell methods take, and close() produces the
 * file. Cell and column writes pass through Impl::sheet, which validates the index, and
 * Impl::check, which turns a library error into a FileError. The library frees sheets and formats
 * together with the workbook, so a null workbook pointer marks all of them as unusable.
 */
#include "platform/files/xlsx_workbook.h"
#include "platform/db/value.h"

#include <xlsxwriter.h>

#include <cmath>
#include <vector>

namespace orbek::files {

struct XlsxWorkbook::Impl {
    QString path;
    lxw_workbook* workbook = nullptr;
    // Owned by the workbook and kept in the order added; the position is the index callers pass.
    std::vector<lxw_worksheet*> sheets;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;

    // Also serves as the check that the workbook is open. That test must come first, because after
    // close() the vector still holds pointers to freed sheets. Messages count sheets from 1: index
    // 2 is reported as sheet 3.
    lxw_worksheet* sheet(int index) const {
        if (!workbook)
            throw FileError(QStringLiteral("A planilha %1 já foi fechada.").arg(path));
        if (index < 0 || index >= static_cast<int>(sheets.size()))
            throw FileError(QStringLiteral("A planilha %1 não tem a folha %2.").arg(path).arg(index + 1));
        return sheets[static_cast<size_t>(index)];
    }

    // Row and column come counted from 0 and are shown counted from 1, as a spreadsheet user sees
    // them.
    void check(lxw_error rc, int row, int column) const {
        if (rc == LXW_NO_ERROR)
            return;
        if (rc == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            throw FileError(QStringLiteral("A linha %1, coluna %2 excede os limites da planilha.")
                                .arg(row + 1)
                                .arg(column + 1));
        throw FileError(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(path, QString::fromUtf8(lxw_strerror(rc))));
    }
};

XlsxWorkbook::XlsxWorkbook(const QString& path) : d(std::make_unique<Impl>()) {
    d->path = path;
    // The library takes a narrow file name, so the path goes in the locale's encoding, while sheet
    // names and cell texts go in UTF-8.
    d->workbook = workbook_new(path.toLocal8Bit().constData());
    if (!d->workbook)
        throw FileError(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));
    d->dateFormat = workbook_add_format(d->workbook);
    format_set_num_format(d->dateFormat, "dd/mm/yyyy");
    d->dateTimeFormat = workbook_add_format(d->workbook);
    format_set_num_format(d->dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
}

XlsxWorkbook::~XlsxWorkbook() {
    const db::CNumbersScope numeros;  // the cells' numbers are written here
    // The pointer is null after close(), even one that threw, so the workbook is not closed twice.
    if (d && d->workbook)
        workbook_close(d->workbook);
}

int XlsxWorkbook::addSheet(const QString& name) {
    if (!d->workbook)
        throw FileError(QStringLiteral("A planilha %1 já foi fechada.").arg(d->path));
    const QByteArray utf8 = name.toUtf8();
    // Validated beforehand because workbook_add_worksheet answers only null on failure, with no
    // code to explain in the message. An empty name skips this and becomes a null pointer, which
    // lets the library choose the name.
    if (!name.isEmpty()) {
        const lxw_error rc = workbook_validate_sheet_name(d->workbook, utf8.constData());
        if (rc != LXW_NO_ERROR)
            throw FileError(QStringLiteral("Nome de folha inválido: %1 (%2)").arg(name, QString::fromUtf8(lxw_strerror(rc))));
    }
    lxw_worksheet* ws = workbook_add_worksheet(d->workbook, name.isEmpty() ? nullptr : utf8.constData());
    if (!ws)
        throw FileError(QStringLiteral("Não foi possível criar a folha %1.").arg(name));
    d->sheets.push_back(ws);
    return static_cast<int>(d->sheets.size()) - 1;
}

void XlsxWorkbook::writeText(int sheet, int row, int column, const QString& text) {
    constexpr int kMaxCell = 32767;  // characters Excel keeps in one cell
    int n = std::min<int>(text.size(), kMaxCell);
    // Lengths count UTF-16 units. If the last unit kept is the first half of a surrogate pair it
    // is dropped too, leaving 32766, since half a pair has no valid UTF-8 form.
    if (n < text.size() && n > 0 && text[n - 1].isHighSurrogate())
        --n;
    const QByteArray utf8 = text.left(n).toUtf8();
    d->check(worksheet_write_string(d->sheet(sheet), row, static_cast<lxw_col_t>(column), utf8.constData(), nullptr),
             row, column);
}

void XlsxWorkbook::writeNumber(int sheet, int row, int column, double value) {
    // NaN and infinity are no number a spreadsheet holds: the cell stays blank.
    if (!std::isfinite(value)) {
        d->check(worksheet_write_blank(d->sheet(sheet), row, static_cast<lxw_col_t>(column), nullptr), row, column);
        return;
    }
    d->check(worksheet_write_number(d->sheet(sheet), row, static_cast<lxw_col_t>(column), value, nullptr), row, column);
}

void XlsxWorkbook::writeDateTime(int sheet, int row, int column, const QDateTime& value) {
    if (!value.isValid()) {
        d->check(worksheet_write_blank(d->sheet(sheet), row, static_cast<lxw_col_t>(column), nullptr), row, column);
        return;
    }
    const QDate date = value.date();
    const QTime time = value.time();
    // Milliseconds become a fraction of the second: 5 s and 250 ms are stored as 5.25.
    lxw_datetime dt{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second() + time.msec() / 1000.0};
    // The comparison is exact to the millisecond, so 00:00:00.001 already gets the format with the
    // time.
    lxw_format* format = time == QTime(0, 0) ? d->dateFormat : d->dateTimeFormat;
    d->check(worksheet_write_datetime(d->sheet(sheet), row, static_cast<lxw_col_t>(column), &dt, format), row, column);
}

void XlsxWorkbook::setColumnWidth(int sheet, int column, double characters) {
    const auto c = static_cast<lxw_col_t>(column);
    // First and last column are the same, so one column changes. No row is involved; the 0 only
    // fills the error message.
    d->check(worksheet_set_column(d->sheet(sheet), c, c, characters, nullptr), 0, column);
}

void XlsxWorkbook::close() {
    if (!d->workbook)
        return;
    lxw_workbook* wb = d->workbook;
    // Cleared before workbook_close, which frees the workbook even when it fails. A second close()
    // then does nothing, and a failed one cannot be retried on this object.
    d->workbook = nullptr;
    const db::CNumbersScope numeros;  // libxlsxwriter writes the cells' numbers with printf, here
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR)
        throw FileError(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                            .arg(d->path, QString::fromUtf8(lxw_strerror(rc))));
}

} // namespace orbek::files
