#pragma once
// The e-mail to the carrier of a loading list's sent notes: the notes grouped by loading list in
// messages of at most ten, the carrier's template with its placeholders, and one queued
// notification per carrier address through the frame's queue writer (nothing is sent here).
#include "edoc/manager/cliente_manager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One outgoing note of a loading list whose carrier wants the e-mail (rows ordered by loading list).
struct NotaTransportadora {
    double romaneio = 0;
    double transportadora = 0;
    std::string pedido, nota, data, chave, peso, valor;
    std::string placa, razaoTransportadora;
};

// One message: its loading list and carrier, the list of notes and how many it holds.
struct GrupoEmailTransportadora {
    double romaneio = 0;
    double transportadora = 0;
    std::string placa, razaoTransportadora;
    std::string lista;
    int notas = 0;
};

inline constexpr int kNotasPorEmailTransportadora = 10;

// The messages of the rows: a new one at each loading list and after ten notes; a message closed
// at ten notes while its loading list goes on ends with "CONTINUE...".
std::vector<GrupoEmailTransportadora> agruparNotasTransportadora(const std::vector<NotaTransportadora>& Notas);

struct ModeloEmailTransportadora {
    std::string assunto, mensagem;
    double processo = 0;
};
struct DadosEmailTransportadora {
    std::string remetente;       // the company's invoicing address
    std::string razaoEmpresa;
    std::vector<std::string> destinos;  // the carrier entity's addresses
};

// Queues each message to each carrier address (the template's placeholders filled, the key the
// selected note's id, the company's code) and logs the outcome in black. None from Modelo: the
// carrier has no template.
void enviarEmailsTransportadora(const std::vector<GrupoEmailTransportadora>& Grupos,
                                const std::function<std::optional<ModeloEmailTransportadora>(double Transportadora)>& Modelo,
                                const std::function<DadosEmailTransportadora(double Transportadora)>& Dados,
                                const std::string& Chave, double CodigoEmpresa, const LogManager& Log);

// One selected note of the loading-list page.
struct NotaSelecionadaTransportadora {
    double id_nota_fiscal = 0;
    std::string situacao;
    double codigo_empresa = 0;
};

// The rows of the carriers to mail: every outgoing note of each loading list that holds a note
// under IN-list key 15, whose carrier wants the e-mail; loading lists in descending order.
std::vector<NotaTransportadora> lerNotasTransportadora();
// The carrier's template (none without one).
std::optional<ModeloEmailTransportadora> lerModeloTransportadora(double SequencialTransportadora);
// The company's invoicing address and name, and the carrier entity's addresses.
DadosEmailTransportadora lerDadosEmailTransportadora(double CodigoEmpresa, double SequencialTransportadora);

// The whole e-mail to the carriers: the authorised selected notes under IN-list key 15, their
// loading lists' rows, the messages and the queue. No authorised note, or no row: nothing at all.
// Chave: the id of the selected note under the selection's cursor.
void EnviarEmailTransportadora(const std::vector<NotaSelecionadaTransportadora>& Selecao, const std::string& Chave,
                               const LogManager& Log);

// ---- Dispatch files ----

// One field of a client's dispatch layout: the data view's column, its title and format.
struct CampoLayoutExpedicao {
    std::string campo, descricao, formato;
};

// The data query of a layout's fields over the dispatch data view (Origem), filtered by the note id
// bound as $1: each field only when it is one of the available fields (Disponiveis, any case),
// selected as a quoted identifier under its title as a quoted alias (quotes doubled), in the
// layout's order. A field that is not available is refused before any query is run.
std::string consultaDadosExpedicao(const std::vector<CampoLayoutExpedicao>& Campos, const std::vector<std::string>& Disponiveis,
                                   const std::string& Origem = "orbek_ven.v_dados_layout_arquivo_exp_rec");

} // namespace orbek
