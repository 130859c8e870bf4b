#pragma once
// What the banks' collection remittance writers and return readers share: values handed to the
// record engine (platform/records), the reading of a return line at character positions, and the
// reading of its dates, amounts and numbers. Never through the workstation's locale.
#include "boleto/bo_modelo.h"
#include "platform/records/record.h"

#include <string>
#include <string_view>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orbek::bo {

// ---- Writing ----

// A date for a date field of a record table: the day, or nothing when it is not set.
records::ValorCampo DataRegistro(const QDateTime& Data);
// An amount in whole cents, halves away from zero.
records::Centavos CentavosDe(Currency Valor);
// Inscription type of a CNAB 400 record: "01" person, "02" company, "03" other.
const char* InscricaoCnab400(TTipoInscricao Tipo);
// The refusal of an occurrence a layout cannot write:
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void RecusarOcorrenciaRemessa(const TboTitulo& ATitulo);
// Payer street, number and complement, one blank between them (the address field of the files).
std::string EnderecoRemessa(const TboEndereco& Endereco);
// The adjusted texts of one record (AjustarCampoEm: zeros left, or blanks right) written into one
// buffer kept from record to record, each handed to the record engine as a view of it. Limpa()
// before each record; the views hold until then. The buffer never grows: a record asking more
// than Capacidade characters is a fault of the program (std::logic_error).
class CamposAjustados {
public:
    explicit CamposAjustados(std::size_t Capacidade);
    void Limpa() noexcept { FTexto.clear(); }
    records::Vista Z(std::string_view Texto, int Tamanho);
    records::Vista BrancosDireita(std::string_view Texto, int Tamanho);
    // A text kept with the buffer for a value put together before it is adjusted (an address).
    std::string& Rascunho() noexcept { return FRascunho; }

private:
    records::Vista Ajusta(std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento);
    std::string FTexto;
    std::size_t FCapacidade;
    std::string FRascunho;
};

// The payer of a CNAB 400 detail: the fields "Tipo de inscrição do sacado", "Inscrição do sacado"
// [14], "Nome do sacado" [LarguraNome], "Endereço do sacado" [40], "Bairro do sacado" [12],
// "CEP do sacado" [8, zeros right], "Cidade do sacado" [15] and "Estado do sacado" [2, blanks left].
// The adjusted texts go into Ajustados (which must hold until the line is built).
void PoeSacadoCnab400(records::Linha& Linha, const TboPessoa& Sacado, int LarguraNome, CamposAjustados& Ajustados);
// The start of a CNAB 400 remittance: Remessa emptied, an empty collection refused ("Não há títulos
// para gerar remessa"); then the header fields "Agência" [4], "Conta" [LarguraConta], "Dígito da
// conta" [1, blanks right], "Nome do cedente" [30], "Código do banco" [3] and "Data de gravação"
// from the first title and the collection.
void IniciarRemessaCnab400(TboCobranca& ACobranca, TboLinhas& Remessa, records::Linha& Header, int LarguraConta);
// The CNAB 400 remittance trailer: "9", blanks, "Sequencial" (the number of titles + 2).
const records::Registro& TrailerRemessaCnab400();

// ---- Reading ----

// The dates one return file has already turned into local date-times, by their day: a file's
// titles share few dates, and each new local date-time asks the system's time zone again.
class DatasRetorno {
public:
    QDateTime Dia(int Ano, int Mes, int Dia);

private:
    std::unordered_map<int, QDateTime> FDias;
};

// One line of a return file, read at 1-based inclusive character positions.
class LinhaRetorno {
public:
    // Datas, when given, keeps the dates read (it must outlive the line).
    explicit LinhaRetorno(std::string_view Linha, DatasRetorno* Datas = nullptr);
    // Characters of the line.
    int Tamanho() const noexcept { return FTamanho; }
    // Positions Inicio..Fim; shorter (or empty) where the line ends first.
    std::string Trecho(int Inicio, int Fim) const;
    // Texto (counted in characters, as the line) stands at Inicio.
    bool Tem(int Inicio, std::string_view Texto) const;
    // A date "ddmmyy" (years above 69 are 19xx, others 20xx) or "ddmmyyyy" by the width; zeros or
    // blanks are no date. Anything else that is not a date raises ErroConversao.
    QDateTime Data(int Inicio, int Fim) const;
    // Digits divided by 100 (blanks around them ignored); ErroConversao for anything else.
    Currency Valor(int Inicio, int Fim) const;
    // A whole number (blanks around it ignored); ErroConversao for anything else.
    int Inteiro(int Inicio, int Fim) const;

private:
    std::string_view FLinha;
    bool FAscii;
    int FTamanho;
    DatasRetorno* FDatas;
    std::u32string FCodigos; // the line's characters, when it is not plain ASCII
};

// The lines of a return checked before any title is read: every line of Largura characters
// ("Linha N do retorno: tamanho de registro diferente de 240 bytes. Tamanho = 243 bytes") and the
// last one the file trailer, "9" at position PosicaoTipo ("... o retorno está incompleto").
void ConferirLinhasRetorno(const TboLinhas& Retorno, int Largura, int PosicaoTipo);

// The title lines a return has read: a line naming the title and occurrence of an earlier one is
// reported in the collection's Avisos and not read again.
class TitulosLidosRetorno {
public:
    // Linhas: the lines of the file, so that the set is sized once.
    explicit TitulosLidosRetorno(std::size_t Linhas = 0);
    // True (and the warning noted) when the key was read before.
    bool Repetido(TboCobranca& ACobranca, std::size_t Linha, const std::string& NossoNumero, const std::string& Ocorrencia);

private:
    // One key read: its characters in FChaves, the line that read it first, its hash.
    struct Lido {
        std::size_t Inicio;
        std::size_t Tamanho;
        std::size_t Linha;
        std::size_t Hash;
    };
    void Dimensiona(std::size_t Chaves);
    std::string FChaves;                    // the keys read, back to back
    std::vector<Lido> FLidos;
    std::vector<std::uint32_t> FPosicoes;   // open addressing: 1 + index into FLidos, 0 when free
    std::string FChave;                     // the key being looked up, its room kept from line to line
};

// Notes in the collection's Avisos an occurrence code the bank's reader does not know (the title
// keeps toRetornoOutrasOcorrencias).
void AvisarOcorrenciaDesconhecida(TboCobranca& ACobranca, std::size_t Linha, const std::string& Codigo,
                                  std::string_view Banco);

// Inscription type read from a return: Fisica and Juridica are the codes of a person and of a
// company; anything else is tiOutro.
TTipoInscricao InscricaoRetorno(std::string_view Codigo, std::string_view Fisica, std::string_view Juridica);

} // namespace orbek::bo

namespace orbek::bo {

// What a bank's CNAB 400 return carries differently from the others.
struct LeiauteRetornoCnab400 {
    std::string_view Codigo;        // the bank's own code, expected at header positions 77-79
    std::string_view Nome;          // the bank's name, in the refusal of another bank's file
    std::string_view SufixoNaoRetorno; // follows NomeArquivo when header positions 1-19 are wrong
    int InicioNumeroArquivo = 0;    // header positions of the file number
    int FimNumeroArquivo = 0;
    int InicioOcorrencia = 0;       // a title line's occurrence code
    int FimOcorrencia = 0;
    // The bank's own fields of a title line, read into the working title.
    void (*LerTitulo)(const LinhaRetorno& Linha, TboTitulo& Titulo) = nullptr;
};

// The CNAB 400 return: empties the titles, refuses an empty file, checks the header (positions
// 1-19 "02RETORNO01COBRANCA", 77-79 the bank's code), every line of 400 characters and the trailer
// last (ConferirLinhasRetorno), reads the assignor name (47-76), the file date (95-100) and number;
// then every line from the second to the last but one that starts with "1" is a title: the fields
// the banks share and the bank's own go into one working title, of which the collection keeps a
// copy per line (what a line does not carry stays from the line before). A line repeating an
// earlier title and occurrence is read once, and an occurrence the bank does not know is kept as
// another occurrence; both are noted in Avisos. Answers True.
bool LerRetornoCnab400(TboCobranca& ACobranca, const TboLinhas& Retorno, const LeiauteRetornoCnab400& Leiaute);

} // namespace orbek::bo
