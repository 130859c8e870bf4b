/*
 * Validates CPF and CNPJ numbers by length and check digits, and formats them for labels and grid
 * columns. Text is first reduced to its digits, on which both the validators and the formatter
 * work. The formatter checks no check digits and returns text it cannot read unchanged.
 */
#include "frame/check_documento.h"

#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <vector>

namespace orbek {

namespace {

// The digits of the text, or nothing when a character outside the allowed ones appears.
bool digitosDocumento(const std::string& texto, bool aceitaBarra, std::vector<int>& digitos) {
    for (const char c : texto) {
        // On a refused character the digits gathered so far stay in the vector, so callers must
        // not use it after false.
        if (c >= '0' && c <= '9') digitos.push_back(c - '0');
        else if (c != ' ' && c != '-' && c != '.' && !(aceitaBarra && c == '/')) return false;
    }
    return true;
}

// Modulus-11 check digit over the first n digits with the given weights.
int digitoDocumento(const std::vector<int>& digitos, const std::vector<int>& pesos) {
    // The caller must supply at least as many digits as weights. For 111444777 with weights 10
    // down to 2 the sum is 162, the remainder by 11 is 8 and the digit is 11 - 8 = 3.
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i) soma += digitos[i] * pesos[i];
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

// One digit repeated throughout ("00000000000", "11111111111") passes the modulus but is no
// number the registries issue.
bool repetido(const std::vector<int>& digitos) {
    for (const int d : digitos)
        if (d != digitos.front()) return false;
    return true;
}

} // namespace

bool CPFValido(const std::string& Texto) {
    std::vector<int> d;
    if (!digitosDocumento(Texto, false, d)) return false;
    // Text without digits counts as valid; a mandatory field needs its own check.
    if (d.empty()) return true;
    if (d.size() != 11 || repetido(d)) return false;
    // The second check digit is computed over ten digits, the first check digit included.
    return digitoDocumento(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] &&
           digitoDocumento(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10];
}

bool CGCValido(const std::string& Texto) {
    std::vector<int> d;
    if (!digitosDocumento(Texto, true, d)) return false;
    if (d.empty()) return true;
    if (d.size() != 14 || repetido(d)) return false;
    return digitoDocumento(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] &&
           digitoDocumento(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13];
}

std::string FormataCPFCNPJ(const std::string& Texto) {
    std::vector<int> d;
    if (!digitosDocumento(Texto, true, d) || d.size() > 14) return Texto;
    if (d.empty()) return {};
    std::string n;
    for (const int x : d) n += static_cast<char>('0' + x);
    // Up to 11 digits are shown as a CPF and 12 to 14 as a CNPJ, with lost leading zeros restored:
    // 1234567890 becomes 012.345.678-90.
    if (n.size() <= 11) {
        n.insert(0, 11 - n.size(), '0');
        return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3) + "-" + n.substr(9, 2);
    }
    n.insert(0, 14 - n.size(), '0');
    return n.substr(0, 2) + "." + n.substr(2, 3) + "." + n.substr(5, 3) + "/" + n.substr(8, 4) + "-" + n.substr(12, 2);
}

void MostraCPFCNPJ(ui::DBText& Texto) {
    ui::DBText* t = &Texto;
    Texto.link().onDataChange = [t] {
        db::Field* f = t->field();
        // With no field bound the label is blanked, so no earlier number stays visible.
        t->setText(f ? QString::fromStdString(FormataCPFCNPJ(f->asString())) : QString());
    };
}

void MostraCPFCNPJ(ui::GridColumn& Coluna) {
    Coluna.formatText = [](const db::Value& v) {
        return v.isNull() ? QString() : QString::fromStdString(FormataCPFCNPJ(v.toString()));
    };
    Coluna.changed();
}

} // namespace orbek
