#pragma once
// The dispatch file a client asks for with each invoiced note: its layout (fields, order, formats,
// file kind) from the layout register, the note's dispatch data, the file written by the layout's
// writer (fixed-width, comma, delimited text, CSV or JSON), queued as the attachment of one e-mail
// per recipient address, then deleted. Nothing is sent here: the queue is the frame's notification
// queue (EscreveFila), the notification and its file written together.
#include "edoc/manager/cliente_manager.h"
#include "edoc/nfe/email_expedicao.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbek {

namespace db {
class Database;
}

// One column of the data: its title (the layout field's title), the field's format, and whether
// the database gives it as a float (numeric; every other column is text).
struct ColunaExpedicao {
    std::string titulo;
    std::string formato;
    bool numerica = false;
};

// One value: null, else the number (numeric columns) or the database's text ("dd/mm/aaaa" dates,
// decimal commas, as the plant sees them).
struct CelulaExpedicao {
    bool nula = true;
    double numero = 0;
    std::string texto;
};
using LinhaExpedicao = std::vector<CelulaExpedicao>;

// A value that its field's format could not give: the field's position (from 1) and title.
struct ErroFormatoExpedicao : std::runtime_error {
    ErroFormatoExpedicao(int Posicao, std::string Titulo, const std::string& Mensagem)
        : std::runtime_error(Mensagem), posicao(Posicao), titulo(std::move(Titulo)) {}
    int posicao;
    std::string titulo;
};

// The file's extension by the layout's kind: ".txt" for "T", "P", "F" and "I", ".json" for "J",
// ".csv" for "E"; none for any other kind (no file).
std::optional<std::string> extensaoArquivoExpedicao(const std::string& Formato);

// The format text as an edit mask over the value: each of 0 9 # L l A a C c takes the value's next
// character (a blank when the value is used up), "\" makes the next mask character literal, other
// mask characters are written as they are (and a value character equal to one is taken with it).
// A mask's own options after ";" are ignored.
std::string aplicaMascaraExpedicao(const std::string& Mascara, const std::string& Valor);

// The file's text (UTF-8; the caller encodes it) of the layout's kind over the data; none for a
// kind that writes no file. The database's formatting (number masks, date-time masks, padded
// texts) runs as one statement per data row on Conexao (null: the shared session). A value its
// format cannot give raises ErroFormatoExpedicao.
std::optional<std::string> escreverArquivoExpedicao(const std::string& Formato, const std::vector<ColunaExpedicao>& Colunas,
                                                    const std::vector<LinhaExpedicao>& Linhas,
                                                    db::Database* Conexao = nullptr);

// ---- The whole feature over the database ----

// One selected note of the loading-list page.
struct NotaArquivoExpedicao {
    double id_entidade_dest = 0;
    double id_nota_fiscal = 0;
    std::string nome_dest;
    double codigo_empresa = 0;
    std::string numero_documento;
    std::string numero_pedido;  // the note's order ("<NUMERO_PEDIDO>" of its e-mail)
};

// The layout's fields (orbek_ven.v_arquivo_expedicao: CAMPO, DESCRICAO, FORMATO in ORDEM).
std::vector<CampoLayoutExpedicao> camposLayoutExpedicao(double IdLayout);
// The fields the dispatch data may name (orbek_ven.v_exp_expedicao_campos_disp).
std::vector<std::string> camposDisponiveisExpedicao();
// The layout's file kind (its FORMATO; empty without the layout).
std::string FormatoLayoutExportacao(double IdLayout);

// Queues one e-mail with the file attached (process 7's template of the company, "<NUMERO_PEDIDO>"
// replaced by NumeroPedido in subject and message; the key the note's id). Without the template:
// the red message, nothing queued. The notification and its file are written in one transaction.
bool notificarArquivoExpedicao(const std::string& Arquivo, const std::string& Email, double Empresa,
                               const std::string& Numero, const std::string& Chave, const std::string& NumeroPedido,
                               const LogManager& Log);

// One note's file: the data, the file in the private temporary folder, one e-mail per recipient
// address, the file deleted. True when a file was written.
bool gerarArquivoExpedicao(const std::vector<CampoLayoutExpedicao>& Campos, const NotaArquivoExpedicao& Nota, double IdLayout,
                           const LogManager& Log);

// Every selected note whose recipient client asks for the file (orbek_fin.cliente); a layout that
// is inactive or no dispatch layout is a red line and the next note follows.
void enviarArquivoExpedicao(const std::vector<NotaArquivoExpedicao>& Selecao, const LogManager& Log);

} // namespace orbek
