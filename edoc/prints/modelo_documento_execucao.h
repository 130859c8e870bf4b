#pragma once
// One run of a document model, shared by the printing dialogs: the merged copies of a
// word-processor model written as files of their own (each run in a new owner-only folder of the
// private temporary folder), shown with the desktop's program or printed (through the office
// suite's command line to PDF, then on the printer, waiting for the printer's queue to empty after
// each), and report models loaded from their stored template and generated over the run's rows.
#include "edoc/prints/modelo_documento.h"
#include "platform/report/document.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

// The word processors a run can use: the office suite that prints, or none.
inline constexpr const char* kEditorOpenOffice = "OPENOFFICE";
inline constexpr const char* kEditorNenhum = "NENHUM";

// The error box of a run without an office suite.
inline constexpr const char* kMsgSemEditor =
    "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do Microsoft Office ou "
    "OpenOffice";
inline constexpr const char* kTituloAdvertencia = ".:: Advertência ::.";
inline constexpr const char* kTituloAviso = ".:: Aviso ::.";
inline constexpr const char* kMsgProcessoConcluido = "Processo Concluído!";
inline constexpr const char* kMsgProblemaModelo = "Problemas ao buscar o modelo. Verifique o cadastro de modelos!";
inline constexpr const char* kMsgModeloOpenOffice =
    "Não foi possível acessar o modelo do OpenOffice.\r\nVerifique se existe layout do modelo cadastrado ou se o mesmo "
    "não está sendo visualizado!";

// The office suite's program: the configured one (orbek.config_orbek.editor_texto_documentos),
// else "soffice" or "libreoffice" when found; empty when none is installed.
std::string ProgramaEditorTexto();
// kEditorOpenOffice when the office suite's program is there, else kEditorNenhum.
std::string DetectaEditorTexto();
// Converts the document to PDF beside it with the office suite's command line (no shell) and
// answers the PDF's path. Throws ErroMesclaDocumento when it cannot.
std::string ConvertePdf(const std::string& Arquivo);
// Replaces the detection and the conversion (tests count conversions and write a PDF themselves);
// empty functions restore the office suite's.
void DefineEditorTexto(std::function<std::string()> Detecta, std::function<std::string(const std::string&)> Converte);

// The plain file name of a model's copy: the file-name part of NomeArquivo (never a folder),
// cleaned, with Sufixo put before its extension ("contrato.docx", "-2" -> "contrato-2.docx").
std::string NomeCopiaDocumento(const std::string& NomeArquivo, const std::string& Sufixo);

// Writes the merged copies of a word-processor model into Pasta: one per row of each top-level
// statement, merged with that row's fields (a statement without rows gives none). With
// SemComandoUmaCopia, a model without top-level statements gives one unmerged copy. Copies are
// named after NomeArquivo with their number. Throws ErroMesclaDocumento for a model that is not a
// DOCX or ODT, or has no file.
std::vector<std::string> SubstituiCampos(const ModeloDocumento& Modelo, const std::vector<DadosComando>& Dados,
                                         bool SemComandoUmaCopia, const std::string& Pasta,
                                         const std::string& NomeArquivo);

// Opens each copy with the desktop's program; false when one could not be opened.
bool VisualizaCopias(const std::vector<std::string>& Arquivos);

// Prints each copy on the printer (empty: the default one) in Copias copies: PDF through the
// office suite, the file to the printer, then Pausa until the printer's queue is empty. A queue
// that cannot be read raises report::PrinterQueueError; a conversion or print that fails raises
// ErroMesclaDocumento; the copies after it are not printed.
void ImprimeCopias(const std::vector<std::string>& Arquivos, const QString& Impressora, int Copias,
                   const std::function<void()>& Pausa);

// Half a second, the screen kept responsive.
void PausaFilaImpressao();
// Replaces that pause for the dialogs that make their own (tests count it); empty restores it.
void DefinePausaFilaImpressao(std::function<void()> Pausa);

// A report model over the run's rows: each data statement's rows as the pipeline "RBpp_" + NOME
// (user name NOME), the template read by the model's description from orbek.modelo_documento.
// Throws ReportError (bad template) or DatabaseError.
std::shared_ptr<report::Document> GeraRelatorioModelo(db::Database& Banco, const ModeloDocumento& Modelo,
                                                      const std::vector<DadosComando>& Dados);

} // namespace orbek
