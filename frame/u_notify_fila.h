#pragma once
// The notification queue and what the composer needs that is not a widget: the notification,
// attachment, entity and tag objects, the e-mail checks, the placeholders, the recipients of a
// process, the e-mail registry and the queue writer. The form TF_Notify (u_notify.h) shows the
// messages these routines return.
//
// The library sends no e-mail: a notification is a row of orbek.notificacao (with its files in
// orbek.notificacao_anexo) written with enviado = 0; a process outside the system sends it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

namespace db {
class Database;
}

// A placeholder written with its angle brackets ("<EMPRESA_CNPJ>") and its value.
struct TTag {
    std::string variavel;
    std::string valor;
};

class TEntidade {
public:
    TEntidade() = default;
    explicit TEntidade(double id) : idEntidade(id) {}

    double idEntidade = 0;
    // The tags in the order they were added.
    std::vector<TTag> ListaTags;

    // Adds the tag; a placeholder already listed (case ignored) takes the new value.
    bool adicionarTag(const TTag& tag);
    bool adicionarTag(const std::string& variavel, const std::string& valor);
    // The tag of that placeholder (case ignored), or null.
    TTag* tag(const std::string& variavel);
};

struct TAnexo {
    std::string nomeArquivo;     // name shown and stored
    std::string caminhoArquivo;  // full path, read when the row is written
    std::string tamanhoArquivo;  // size text (getTamanhoArquivoFormatado)
    double idEntidade = 0;       // 0: for every recipient; else only for that entity
};

using ListaDeAnexos = std::vector<std::shared_ptr<TAnexo>>;
using ListaDeEntidades = std::vector<std::shared_ptr<TEntidade>>;

struct TNotificacoes {
    std::string chave;  // key of the row of `tabela` (the composer: the recipient entity's id)
    std::string tabela;
    std::string remetente;
    std::string destinatario;  // addresses separated by ";"
    std::string assunto;
    std::string mensagem;
    std::string nome;  // recipient's name, used in messages
    double codigoEmpresa = 0;
    double idProcesso = 0;
    ListaDeAnexos ListaAnexos;  // shared with the composer
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();  // its tags fill the placeholders
};

using ListaDeNotificacoes = std::vector<std::shared_ptr<TNotificacoes>>;

// ---- Texts ----

// The file's size as the attachment list shows it: "1024 bytes", "1 Kb", "1,5 Mb", "2 Gb" (the
// default locale's decimal separator); "-1 bytes" when there is no such file. Sizes of 2 GiB and
// more are shown from the low 32 bits of the size.
std::string getTamanhoArquivoFormatado(const std::string& Caminho);

// Whether the text passes as one e-mail address (at least 8 characters, exactly one "@", a ".",
// no "." or "@" at either end or beside the "@", none of the refused characters).
bool ValidaEmail(const std::string& Email);

// Every tag's placeholder replaced by its value, all occurrences, case ignored, tags in order.
std::string SubstituiVariavelMensagem(const std::string& Texto, const std::vector<TTag>& Tags);

// The e-mail type of a process: 1 "FI", 2 "CP", others "PE" (the type new addresses get).
std::string TipoEmailProcesso(double idProcesso);

// The warning of the first notification that fails the checks, or empty when all pass.
std::string validarListaDeEmail(const ListaDeNotificacoes& Lista);

// ---- Database ----

// A recipient row of the composer.
struct Destinatario {
    int selecionado = 1;
    double idEntidade = 0;
    std::string codigoCliente;
    std::string razaoSocial;
    std::string email;
};

// The recipients of the entities, in list order: one row per entity that exists, selected, with
// the entity's addresses of the process's type ("FI" for 1, "CP" for 2; none for other
// processes) joined by ";". One query for the whole list, on Conexao (null: the shared session).
std::vector<Destinatario> CarregaDestinatarios(double idProcesso, const ListaDeEntidades& Entidades,
                                               db::Database* Conexao = nullptr);

// Registers each address of the notifications' recipients that the entity (chave) does not have
// yet under the process's type, in lower case. A failing insert is skipped.
void GravaEmailsEntidade(const ListaDeNotificacoes& Lista);

// The attachments of a notification: those for every recipient and those of its entity.
ListaDeAnexos AnexosDaNotificacao(const TNotificacoes& Notificacao);

// Outcome of writing the queue: how many notifications were queued and the error text of each
// one that was not ("Erro ao gerar Notificação. Erro: ..." or "Erro ao gerar Anexo Notificação.
// Erro: ..."), in list order.
struct ResultadoFila {
    int geradas = 0;
    std::vector<std::string> erros;
    bool ok() const { return erros.empty() && geradas > 0; }
};

// Writes each notification with its attachments, placeholders replaced, in list order. A
// notification and its files are written together or not at all: a file that cannot be read
// or stored leaves that notification out, and the next ones are still written. Conexao (null: the
// shared session) is where the rows go. Without a transaction open there, each written
// notification is committed by itself; inside the caller's transaction it is a savepoint in it,
// kept or lost with the caller's work (the queue never commits what the caller wrote).
ResultadoFila EscreveFila(const ListaDeNotificacoes& Lista, db::Database* Conexao = nullptr);

}  // namespace orbek
