<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Avisos</name>
    <message>
        <source>Aviso</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Erro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirmação</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>EntradaProducao</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is too different from the local computer.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Página %1 de %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SerialPort</name>
    <message>
        <source>Porta não definida</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parado desde</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Operador</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_Login</name>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Usuário</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Senha</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_Mensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Não</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Não</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_PesagemDesossa</name>
    <message>
        <source>O. P.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Procedência</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Descrição OP</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Produto</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Programada</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Realizada</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Und.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data Abate</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Placa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quantidade</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finalizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Detalhes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Linha</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Processo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Terminal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ativa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Desativada</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iniciado</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finalizado</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Contendo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Paginação</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Primeira página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Próxima página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Última página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Largura da Página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Página Inteira</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sair</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_ControleParadaProducao</name>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_MensagensPesagemDesossa</name>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesagemDesossa</name>
    <message>
        <source>Erro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Aviso</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nenhum "Local de Produção" cadastrado para o usuário </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Procedência:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Placa:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Subtotal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Qualidade:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Peças</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kg</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tara Média</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Espécie:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Produto:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total Geral</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total Produto:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total Geral:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Gerando o relatório...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Usuário</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Senha</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>