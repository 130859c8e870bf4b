#pragma once
// The fixed-width record engine: one table per record (positions, width, zero- or blank-filled,
// cut, upper case, accents off, digits, amounts in whole cents, dates, times, constants), checked
// when it is built; a line of exactly the record's length from the values of one record, or an
// error naming the field that does not take its value.
//
// Positions are 1-based and inclusive, as bank layouts give them; widths count characters. Lines
// are UTF-8 text whose characters each become one byte when the file is written in Windows-1252
// (record_file.h). Nothing here reads the workstation's locale.
//
//     static const records::Registro trailer{"Trailer de arquivo", 240, {
//         {1, 3, '9', "Banco"},
//         {4, 7, '9', "Lote", records::constante("9999")},
//         {8, 17, 'X', "Brancos", records::brancos()},
//         {18, 35, '9', "Soma dos valores", records::emCentavos()},
//         {36, 240, 'X', "Nome", records::primeiros(30) | records::maiusculas() | records::semAcentos()},
//     }};
//     records::Linha linha(trailer);
//     linha.poe("Banco", "341").poe("Soma dos valores", 1234.5).poe("Nome", "São Paulo");
//     std::string texto = linha.monta("Título 123");
//
// Build tables where they are first used (a function-local static or a member), never as
// namespace-level globals: a faulty table then raises where it can be reported.
#include "platform/db/value.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace orbek::records {

// A table that does not describe its record (a gap or overlap of positions, fields that do not add
// up to the record's length, a constant wider than its field, ...) or a value of the wrong kind
// given to a field: a fault of the program, raised when the table is built or the value given.
class ErroTabela : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A value that does not fit its field (longer than the field, a line break inside, a negative
// amount, text where a number is expected). Names the context the writer gave (the title being
// written), the record, the field's positions and its title.
class ErroCampo : public std::runtime_error {
public:
    ErroCampo(std::string contexto, std::string registro, int inicio, int fim, std::string campo,
              std::string motivo);
    const std::string& contexto() const { return contexto_; }
    const std::string& registro() const { return registro_; }
    int inicio() const { return inicio_; }
    int fim() const { return fim_; }
    const std::string& campo() const { return campo_; }
    const std::string& motivo() const { return motivo_; }

private:
    std::string contexto_, registro_;
    int inicio_, fim_;
    std::string campo_, motivo_;
};

// An amount already in whole cents.
struct Centavos {
    std::int64_t valor = 0;
    friend constexpr bool operator==(Centavos, Centavos) = default;
};

// An amount in whole cents: the value read as its 15 significant decimal digits and rounded to two
// decimals, halves away from zero (2.675 -> 268, 1234.5 -> 123450, 0.004 -> 0), as the value
// prints with two decimals. Not a number, or beyond 92 quadrillion, raises std::range_error.
std::int64_t centavos(double valor);
// The same in units of 10^-casas (0 to 9 decimals): the value's 15 significant decimal digits
// rounded to `casas` decimals, halves away from zero (a rate of 2.5 with 6 decimals is 2500000).
// centavos(v) is decimalEscalado(v, 2). Out of range raises std::range_error.
std::int64_t decimalEscalado(double valor, int casas);

// What a field holds.
enum class Conteudo : std::uint8_t {
    Texto,     // the text given, through the field's treatments
    Centavos,  // an amount in whole cents (type 9)
    Inteiro,   // a whole number: a counter, or a text read as a number (type 9)
    Data,      // a date by a pattern of D, M and Y ("DDMMYYYY", "YYYYMMDD", "DDMMYY") (type 9)
    Hora,      // a time by a pattern of H, M and S ("HHMMSS", "HHMM") (type 9)
    Constante, // fixed text (blanks or zeros when empty); takes no value
};

// Treatments of a text field. Whatever the order a layout lists them in, they apply as: digits only
// or letters and digits only, then accents off, then upper case, then the cut to the first n
// characters. A field both upper-cased and accent-free has no lower-case letter left.
namespace tratamento {
inline constexpr unsigned SoDigitos = 1;     // keeps 0 to 9
inline constexpr unsigned LetrasDigitos = 2; // keeps 0 to 9, A to Z and a to z
inline constexpr unsigned Maiusculas = 4;    // a to z become A to Z
inline constexpr unsigned SemAcentos = 8;    // the bank text rule, plain ASCII (textoBanco, encoding.h)
} // namespace tratamento

// A field's content and treatments; combine the pieces with '|'.
struct Formato {
    Conteudo conteudo = Conteudo::Texto;
    unsigned tratamentos = 0;
    int primeiros = 0;  // cut to the first n characters; 0: never cut
    std::string padrao; // date or time pattern, or the constant's text
    bool zerosSemData = false; // a date field given no date writes zeros, not the zero date
};
Formato operator|(Formato a, const Formato& b);

Formato primeiros(int n);
Formato soDigitos();
Formato letrasEDigitos();
Formato maiusculas();
Formato semAcentos();
Formato emCentavos();
Formato inteiro();
Formato data(std::string_view padrao);
Formato hora(std::string_view padrao);
Formato constante(std::string_view texto);
// A date field given no date writes zeros instead of the zero date 30/12/1899.
Formato zerosSemData();
Formato brancos(); // a constant of blanks (type X)
Formato zeros();   // a constant of zeros (type 9)

// One field of a record table. Type '9' is zero-filled on the left, type 'X' blank-filled on the
// right; neither fill ever cuts. A text given to a type 9 field must come out of its treatments as
// digits, or letters where a layout zero-fills a code (a plate, an account digit "X"); a hyphen, a
// dot, a slash, a blank or an accented letter raises ErroCampo (soDigitos() strips them first).
struct Campo {
    Campo(int inicio, int fim, char tipo, std::string titulo, Formato formato = {});
    int inicio;
    int fim;
    char tipo;
    std::string titulo;
    Formato formato;

    int largura() const { return fim - inicio + 1; }
    bool recebeValor() const { return formato.conteudo != Conteudo::Constante; }
};

// One record table. Built only when its fields follow one another from position 1 without gap or
// overlap and end at the record's length, every type is '9' or 'X', numbers, dates and times sit
// in type 9 fields, constants fit, and no two value fields share a title; otherwise ErroTabela
// names the record and the field.
class Registro {
public:
    Registro(std::string nome, int tamanho, std::vector<Campo> campos);

    const std::string& nome() const { return nome_; }
    int tamanho() const { return tamanho_; }
    const std::vector<Campo>& campos() const { return campos_; }
    // Index of the field of this title (the first, for constants sharing one); ErroTabela if none.
    std::size_t indice(std::string_view titulo) const;
    const Campo& campo(std::string_view titulo) const { return campos_[indice(titulo)]; }
    // The characters a constant field writes, filled to its width (blanks or zeros); "" for a
    // field that takes a value.
    const std::string& constantePreenchida(std::size_t indice) const { return constantes_[indice]; }

private:
    friend class Linha;
    // What a line's assembly does at each step, decided once here: a run of constant fields
    // (their filled characters joined), or one field that takes a value.
    enum class Acao : std::uint8_t { Constantes, Texto, Centavos, Inteiro, DataHora, ZerosSemData };
    struct Passo {
        Acao acao;
        bool zeros;                 // type 9: filled with zeros on the left, else blanks on the right
        std::uint8_t tratamentos;   // a text's treatments (tratamento::...)
        std::uint32_t largura;      // in characters
        std::uint32_t indice;       // the field, or the run in corridas_
        std::int32_t primeiros;     // a text's cut; 0: none
    };
    std::string nome_;
    int tamanho_;
    std::vector<Campo> campos_;
    std::vector<std::string> constantes_;
    std::vector<Passo> plano_;
    std::vector<std::string> corridas_;
    std::vector<Conteudo> conteudos_; // each field's content, side by side for the values' checks
    std::string modelo_;      // a line of no values: constants in place, value fields filled
    bool modeloAscii_ = false; // the model is plain ASCII (one byte per character)
    struct HashTitulo {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::size_t, HashTitulo, std::equal_to<>> indices_;
};

// A text given without a copy: the caller keeps its characters unchanged until the line is built
// (a column of the row being written, say). Taken as the text it views.
struct Vista {
    std::string_view texto;
};

// A value for a field: text (owned, or a Vista), a whole number, a floating-point number (an amount or a counter as the
// database reads numeric columns), whole cents, a date, or nothing (an empty column: blanks, zeros,
// or the zero date 30/12/1899).
class ValorCampo {
public:
    using Dado = std::variant<std::monostate, std::string, std::int64_t, double, Centavos, db::DateTime, Vista>;

    ValorCampo() = default;
    ValorCampo(std::nullptr_t) {}
    ValorCampo(const char* texto) : dado_(std::string(texto ? texto : "")) {}
    ValorCampo(std::string texto) : dado_(std::move(texto)) {}
    ValorCampo(std::string_view texto) : dado_(std::string(texto)) {}
    ValorCampo(Vista texto) : dado_(texto) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    ValorCampo(T numero) : dado_(static_cast<std::int64_t>(numero))
    {
    }
    ValorCampo(double numero) : dado_(numero) {}
    ValorCampo(Centavos c) : dado_(c) {}
    ValorCampo(db::DateTime d) : dado_(d) {}
    // A database value: null as nothing, texts, numbers and dates as themselves; a Boolean or
    // bytes raise ErroTabela.
    ValorCampo(const db::Value& valor);
    ValorCampo(db::Value&& valor);

    const Dado& dado() const { return dado_; }

private:
    friend class Linha; // takes an owned text over without a copy
    Dado dado_;
};

// The values of one record; monta() builds its line. The table must outlive the line.
class Linha {
public:
    explicit Linha(const Registro& registro);

    // Gives a value field its value (ErroTabela for an unknown title or a constant).
    Linha& poe(std::string_view titulo, ValorCampo valor);
    Linha& poe(std::size_t indice, ValorCampo valor);
    // The same for a viewed text or whole cents, set without building a ValorCampo.
    Linha& poe(std::string_view titulo, Vista texto);
    Linha& poe(std::size_t indice, Vista texto) {
        vaga(indice, Valor::Tipo::Vista).vista = texto.texto;
        return *this;
    }
    Linha& poe(std::string_view titulo, Centavos valor);
    Linha& poe(std::size_t indice, Centavos valor) {
        vaga(indice, Valor::Tipo::Centavos).inteiro = valor.valor;
        return *this;
    }
    // Every value back to nothing.
    void limpa();

    // The line: exactly the record's length in characters, no line break. A value that does not
    // fit raises ErroCampo with `contexto` (for instance the title being written).
    std::string monta(std::string_view contexto = {}) const;
    // The same line appended to `destino` (a buffer kept from record to record); on ErroCampo
    // destino is left as it was.
    void montaEm(std::string& destino, std::string_view contexto = {}) const;

    const Registro& registro() const { return *registro_; }

private:
    // A field's value as the line keeps it: its kind and a number or the text's characters. An
    // owned text lives in `guarda`, whose room is kept when the line is emptied.
    struct Valor {
        enum class Tipo : std::uint8_t { Nada, Vista, Proprio, Inteiro, Real, Centavos, DataHora };
        Tipo tipo = Tipo::Nada;
        union {
            std::int64_t inteiro = 0;
            double real;
        };
        std::string_view vista;
        std::string guarda;
        std::string_view texto() const { return tipo == Tipo::Proprio ? std::string_view(guarda) : vista; }
    };
    // Which kinds of value each content takes, by Conteudo: a bit per Valor::Tipo (nothing, a
    // viewed text, an owned text, a whole number, a floating-point number, whole cents, a date).
    static constexpr std::uint8_t kAceita[6] = {
        0b0011111, // Texto
        0b0111001, // Centavos
        0b0011111, // Inteiro
        0b1000001, // Data
        0b1000001, // Hora
        0b0000000, // Constante
    };
    // The slot of a value field that takes a value of this kind (ErroTabela otherwise). Inline:
    // a writer gives some thirty values a line; the refusal is out of line.
    Valor& vaga(std::size_t indice, Valor::Tipo tipo) {
        const auto& conteudos = registro_->conteudos_;
        if (indice >= conteudos.size() ||
            !(kAceita[static_cast<int>(conteudos[indice])] & (1u << static_cast<int>(tipo))))
            recusaVaga(indice);
        proximo_ = indice + 1;
        Valor& v = valores_[indice];
        v.tipo = tipo;
        return v;
    }
    [[noreturn]] void recusaVaga(std::size_t indice) const;
    // Writes the line's fields from `inicio` of `linha`: over the table's model already there
    // (noModelo), or into room of one byte per character, widened where a field takes more.
    // False, on the model only, when a value's characters take more bytes than one each.
    bool montaCampos(std::string& linha, std::size_t inicio, bool noModelo, std::string_view contexto) const;
    std::size_t indicePorTitulo(std::string_view titulo);

    const Registro* registro_;
    std::vector<Valor> valores_;
    // Where the next field given by title is looked for first: writers mostly give the fields in
    // the table's order, and a match there saves the lookup by name.
    std::size_t proximo_ = 0;
};

} // namespace orbek::records
