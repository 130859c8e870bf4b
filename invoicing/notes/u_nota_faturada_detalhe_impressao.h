#pragma once
// "Detalhe Nota Faturada" (TF_Nota_Faturada_Detalhe_Impressao), without widgets: the notes that
// still have open collection titles, the bank and first-boleto fields, and the two prints of their
// boletos: "&Imprimir" through the bank's own print routine (pre-printed forms on the text
// printer) and "Impressão a &Laser", one boleto per open title drawn by our boleto set (or handed
// to a registered outside engine), each after its our-number is drawn and the range checked.
//
// The opener says whether the screen lists the invoiced notes of a loading list or one
// stand-alone note, and the print queries follow that. The selected notes always reach the print
// queries through IN-list key 0. Every selected note must pass PodeImprimirBoletosNota before any
// boleto is printed. An account flagged for the outside component prints through our own set when
// its bank has a rule class (with its PDF and history stored, like the production run); otherwise
// a registered outside engine prints it, and without one the title is refused before its
// our-number is drawn. Nothing is mailed.
#include "boleto/bo_linha_titulo.h"
#include "boleto/bo_selecao_boleto.h"
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"

#include <QDate>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orbek {

class TboTitulo;

class TF_Nota_Faturada_Detalhe_Impressao {
public:
    enum class Notas { Faturadas, Avulsa };

    TF_Nota_Faturada_Detalhe_Impressao(db::Database& Conexao, Notas Origem);
    ~TF_Nota_Faturada_Detalhe_Impressao();
    TF_Nota_Faturada_Detalhe_Impressao(const TF_Nota_Faturada_Detalhe_Impressao&) = delete;
    TF_Nota_Faturada_Detalhe_Impressao& operator=(const TF_Nota_Faturada_Detalhe_Impressao&) = delete;

    // Openers: the invoiced notes of a loading list (the marchant variant of the list when the list
    // counts as marchant or distributed), or one stand-alone note. They set Empresa, open the list
    // and the base-date rule; FormShow follows.
    void AbreNotasFaturadas(double Romaneio, double CodigoEmpresa, bool MarchantOuDistribuido);
    void AbreNotaAvulsa(double SequencialNotaSaida, double CodigoEmpresa);

    // Showing: configuration, which button is offered, line of business, every row selected with
    // the first row's bank in the bank field, the first-boleto numbers.
    void FormShow();
    // Leaving the bank field: the bank's name, or "<Todos>" for 0.
    void CurrencyEdit1Exit();
    // "Selecionar Todos": every row selected again.
    void SelecionarTodos();
    // The two prints.
    void b_imprimeClick();
    void B_ImpressaoLaserClick();

    // The our-number range check of the boleto production (never fails, result informative).
    bool AcabouFaixaNN(double CodigoBanco, double SeqContaCorrente);

    // ---- Screen state ----
    const Notas Origem;
    double Empresa = 0;
    double banco = 0;
    std::string clausula_in;
    db::Value Banco_Correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    std::string Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade;
    double Codigo_Banco = 0;
    std::string NumeroBoletoTitulo;

    // Q_Nota: the listed notes and the grid's selection (by SEQUENCIAL_NOTA_SAIDA).
    std::vector<LinhaBoleto> Q_Nota;
    std::set<double> Selecionadas;
    void AbreQ_Nota();

    // Fields.
    double CurrencyEdit1 = 0;         // bank, 0 all
    std::string Label5 = "<Todos>";   // bank name
    bool DataBaseHabilitada = false;
    QDate DataBase;
    double boleto_1 = 0, boleto_2 = 0;
    bool BoletosHabilitados = false;
    bool ImprimirHabilitado = true, LaserVisivel = false;
    int ImprimeBoletoLaser = 0;

    // ---- Hooks (tests replace them) ----
    // Prints a boleto filled and checked by the laser path.
    std::function<void(TboTitulo& Boleto)> SaidaBoleto;
    // The bank's print routine by its stored name with the prepared, closed print query (the
    // registered routine of shape (db::Query**, textprint::TextPrinter**) gets it and RDprint).
    std::function<void(const std::string& Rotina, db::Query& Q_Impressao_Boleto)> RotinaBanco;

    // The print query of the bank-routine path, prepared as the routine receives it, and the text
    // printer of the pre-printed forms (24 lines of 82 columns, one copy).
    db::Query Q_Impressao_Boleto;
    textprint::TextPrinter RDprint;

private:
    void coletaSelecionadas();
    // "Data Base": enabled at the server's date when Sql (one key $1) finds an indexed title.
    void regraDataBase(const char* Sql, double Chave);
    std::vector<LinhaBoleto> titulosLaser();
    void imprimeTitulo(const LinhaBoleto& Titulo, const ConfiguracaoBoleto& Config);

    db::Database& con_;
    double romaneio_ = 0, notaAvulsa_ = 0;
    bool marchant_ = false;
};

// The screen that exists (null when none): the bank print routines read its public fields.
TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao();

// The stand-alone list's opening of the screen on one note: created for stand-alone notes, opened
// on the note of the company (AbreNotaAvulsa), shown (FormShow), then handed to Mostra (the
// window; the prints run on the screen) and released.
void AbreBoletosNotaAvulsa(db::Database& Conexao, double CodigoEmpresa, double SequencialNotaSaida,
                           const std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)>& Mostra);

} // namespace orbek
