/*
 * Gives the payment double's queries their SQL without opening them, so a test calls PosicionaLote
 * before a routine reads the batch, and plays the file dialog from a queue of answers.
 */
#include "tests/banking/library/duplo_telas_banco.h"

namespace orbek::test {

DuploEnviarPagamento::DuploEnviarPagamento(db::Database& banco)
    : pagamento(banco), titulo(banco), parametro(banco), arquivo(banco), remessa(banco), lote(banco),
      base(SqlBaseArquivo()) {
    pagamento.SQL().setText(SqlPagamentoEletronico());
    titulo.SQL().setText(SqlTituloPagamento());
    parametro.SQL().setText(SqlParametroPagamento());
    arquivo.SQL().setText(base);
    remessa.SQL().setText(SqlRemessaPagamento());
    lote.SQL().setText(SqlLotePagamento());
}

// The situation is a query parameter, so each is opened in turn, "A" before "E", stopping at the
// match. A number found in neither raises nothing here, and the account is still taken from the
// current row.
void DuploEnviarPagamento::PosicionaLote(double SequencialPagamento) {
    for (const char* situacao : {"A", "E"}) {
        pagamento.Close();
        pagamento.ParamByName("situacao").setAsString(situacao);
        pagamento.Open();
        if (pagamento.Locate("SEQUENCIAL_PAGAMENTO", db::Value(SequencialPagamento))) break;
    }
    parametro.Close();
    parametro.ParamByName("SEQUENCIAL_CONTA_CORRENTE").setValue(pagamento.FieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
    parametro.Open();
}

bool DuploArquivoRemessa::Execute() {
    // Noted before an answer overwrites the proposed name.
    propostos.push_back(FileName);
    // An exhausted script also cancels, leaving FileName untouched: with {nothing, "x"} three
    // showings return false, true, false.
    if (respostas.empty() || !respostas.front()) {
        if (!respostas.empty()) respostas.pop_front();
        return false;
    }
    FileName = *respostas.front();
    respostas.pop_front();
    return true;
}

DuploProcessarRetorno::DuploProcessarRetorno(db::Database& banco) : retorno(banco), localiza(banco) {
    PreparaQ_Retorno(retorno, updRetorno);
    localiza.SQL().setText(SqlLocalizaPagamento());
}

} // namespace orbek::test
