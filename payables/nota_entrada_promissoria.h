#pragma once
// The promissory notes of an incoming note's payable title: the plain note signed by an issuer and
// the rural note (N.P.R.) signed by the company, each laid out as two copies on one A4 page. The
// texts are built here from the title, the company and the note; the screen gathers them and
// previews the document.
#include "frame/extenso.h"
#include "platform/db/db.h"
#include "platform/report/document.h"

#include <QImage>

#include <memory>
#include <string>

namespace orbek {

// The month's name in upper case, padded with blanks to nine characters ("MAIO     ").
std::string MesPromissoria(int Mes);
// "dd de MONTH de yyyy" with the padded month: the due and issue texts of the notes.
std::string DataPromissoria(db::DateTime Data);
// "MONTH de yyyy" of the due date.
std::string MesAnoVencimento(db::DateTime Vencimento);
// The due phrase: the day in words, " dia(s) do mes de " and the month and year.
std::string FraseVencimento(db::DateTime Vencimento);
// The value in words with the real's names, in upper case between "(" and ")".
std::string ValorExtensoPromissoria(double Valor);

// What both layouts print.
struct DadosPromissoria {
    // The title
    double Valor = 0;
    db::DateTime Vencimento, Emissao;
    std::string Fornecedor, CgcFornecedor, NotaEntrada;
    // The company of the note
    std::string Empresa, UF, Filial, Endereco, CidadeUF, Cidade, Fone, Cgc, InscricaoEstadual;
    // Rural note: the material items' quantity and unit, or the heads of the species items
    bool TemItensMaterial = false;
    double Quantidade = 0;
    std::string Unidade;
    double Cabecas = 0;
    std::string CompraRef;
    QImage Logotipo;
    // Plain note: the issuer
    std::string Emitente, CpfCnpjEmitente, EnderecoEmitente;
    // Texts a caller may give ready-made instead of the ones built from the dates and values above
    // (empty: built): the due date, the due phrase, the place and issue date, the amount in words,
    // the currency symbol, the purchase text of the rural note and its title key ("Chave:").
    std::string TextoVencimento, TextoFrase, TextoEmissao, TextoExtenso, Sifrao, TextoCompra, Chave;
};

// Fills the company's texts of the notes from orbek_fis.empresa.
void LeEmpresaPromissoria(double Empresa, DadosPromissoria& Dados);
// The quantity text of the rural note: the items' quantity and unit, or the heads + " Cabeça(s)".
std::string QuantidadePromissoria(const DadosPromissoria& Dados);

// The page of two copies (the second marked "Cópia" and "2º Via") of the rural or plain note.
std::shared_ptr<report::Document> PromissoriaNotaEntrada(const DadosPromissoria& Dados, bool Rural);

} // namespace orbek
