# bash completion for tonvera-cli: its commands, each command's options, the
# values of the options that take one of a fixed set, and file or folder
# names where a command takes them. The option lists follow each command's
# --help; tests/install/check_completion.sh fails when they fall behind.

# Sets valued (the options that take a value), flags (those that take none),
# arguments (files, or none) and most (how many, -1: any) for command $1
# (drill: for drill $2); fails for no command.
_tonvera_cli_options()
{
    local sound='--rate -f --freq --dot -w --wpm --ratio --spacing -e --farnsworth --ramp'
    sound+=' --lead-in --word-space --signs'
    local conditions='--snr --bandwidth --qsb --qrm --fist --weight --seed --speed-up'
    valued='' flags='-h --help --version -q --quiet --no-config' arguments=files most=-1
    case $1 in
        render)
            valued="$sound $conditions --encoding -o --output --format --quality --compression"
            flags+=' --qrn' ;;
        play)
            valued="$sound $conditions --encoding" flags+=' --echo --qrn' most=1 ;;
        groups)
            valued="--kind --koch --chars --words --groups --size --duration --seed --encoding $sound"
            flags+=' --latin --adaptive --calls --qso' arguments=none ;;
        check)
            valued='--encoding --signs' flags+=' --record --json' most=2 ;;
        train)
            valued="--koch --chars --kind --words --groups --size --duration --level --course-wpm $sound $conditions"
            flags+=' --latin --qrn --no-intro --calls --qso' arguments=none ;;
        progress)
            valued='--lessons --plot' flags+=' --json' arguments=none ;;
        drill)
            valued="--seed --script $sound" arguments=none
            case $2 in
                signs)
                    valued+=' --koch --chars --kind --in-a-row --reaction-limit --duration'
                    flags+=' --latin' ;;
                calls) valued+=' --count --calls-file --start-wpm --step' ;;
                words)
                    valued+=' --words --koch --chars --kind --count --start-wpm --step'
                    flags+=' --latin --all-words' ;;
                pileup)
                    valued+=' --stations --duration --calls-file --snr --bandwidth --qsb --qrm'
                    flags+=' --qrn' ;;
                contest)
                    valued+=' --activity --lids --exchange --duration --calls-file --snr'
                    valued+=' --bandwidth --qsb --qrm --log --my-call'
                    flags+=' --qrn' ;;
                *) return 1 ;;
            esac ;;
        decode)
            valued='--signs --freq' flags+=' --latin --timing --json --input' most=1 ;;
        send)
            valued='--key --keyer --wpm --weight --ratio --freq --dit-keys --dah-keys --straight-keys --from'
            valued+=' --stop-after --signs --koch --groups --seed'
            flags+=' --latin --calls --echo'
            arguments=none ;;
        *) return 1 ;;
    esac
}

# The fixed values of option $1 of command $2, offered for the word $3.
_tonvera_cli_values()
{
    case $1 in
        --kind) COMPREPLY=($(compgen -W 'digits letters mixed' -- "$3")) ;;
        --spacing) COMPREPLY=($(compgen -W 'classic standard' -- "$3")) ;;
        --format) COMPREPLY=($(compgen -W 'wav flac ogg mp3' -- "$3")) ;;
        --rate) COMPREPLY=($(compgen -W '11025 22050 44100' -- "$3")) ;;
        --signs) COMPREPLY=($(compgen -W 'itu ru' -- "$3")) ;;
        --exchange) COMPREPLY=($(compgen -W 'oblast serial' -- "$3")) ;;
        --keyer) COMPREPLY=($(compgen -W 'straight bug single ultimatic iambic-a iambic-b' -- "$3")) ;;
        --key)
            # A serial port or a MIDI port (or a file of MIDI bytes) after its kind.
            if [[ $3 == serial:* || $3 == midi:* ]]; then
                local kind=${3%%:*}
                COMPREPLY=($(compgen -P "$kind:" -f -- "${3#*:}"))
            else
                COMPREPLY=($(compgen -W 'serial:/dev/ttyUSB0 midi midi:' -- "$3"))
            fi ;;
        --encoding)
            # groups writes a text, so it has no "auto".
            if [[ $2 == groups ]]; then
                COMPREPLY=($(compgen -W 'cp1251 utf-8' -- "$3"))
            else
                COMPREPLY=($(compgen -W 'auto cp1251 utf-8' -- "$3"))
            fi ;;
        # A file, or with several inputs a folder.
        -o | --output | --words | --from | --log) _filedir ;;
        --plot) _filedir '@(svg|png)' ;;
        # A number or a set of signs: nothing to offer.
    esac
}

# config set KEY VALUE: the keys are the long options of the commands but
# those given on the command line only; a flag's value is yes or no.
_tonvera_cli_config_set()
{
    local valued flags arguments most command option keys=() flag=''
    for command in render play groups check train progress decode send; do
        _tonvera_cli_options $command
        for option in $valued $flags; do
            [[ $option == --* && ! $option =~ ^--(help|version|no-config|output)$ ]] || continue
            [[ " ${keys[*]} " == *" ${option#--} "* ]] || keys+=("${option#--}")
            [[ " $flags " == *" $option "* && "--${words[3]}" == "$option" ]] && flag=1
        done
    done
    if ((cword == 3)); then
        COMPREPLY=($(compgen -W '"${keys[@]}"' -- "$cur"))
    elif ((cword == 4)) && [[ -n $flag ]]; then
        COMPREPLY=($(compgen -W 'yes no' -- "$cur"))
    elif ((cword == 4)); then
        _tonvera_cli_values "--${words[3]}" "" "$cur"
    fi
}

_tonvera_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    if ((cword == 1)); then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'render play groups check train progress drill decode send config history' -- "$cur"))
        fi
        return
    fi

    # Per command: the options that take a value, those that take none, and
    # what its other arguments are (files, or none) and how many.
    local valued flags arguments most
    case ${words[1]} in
        config)
            # config COMMAND's own options are that command's; offered here
            # are the command names and set, and set's keys and values.
            if ((cword == 2)); then
                COMPREPLY=($(compgen -W 'render play groups check train progress decode send set' -- "$cur"))
            elif [[ ${words[2]} == set ]]; then
                _tonvera_cli_config_set
            fi
            return ;;
        history)
            ((cword == 2)) && COMPREPLY=($(compgen -W 'recover' -- "$cur"))
            return ;;
        drill)
            # drill DRILL: the drill's name first, then its own options.
            if ((cword == 2)); then
                COMPREPLY=($(compgen -W 'signs calls words pileup contest' -- "$cur"))
                return
            fi
            _tonvera_cli_options drill "${words[2]}" || return ;;
        *) _tonvera_cli_options "${words[1]}" || return ;;
    esac

    # The words before this one: options given (each is allowed once), the
    # end of options, and how many arguments there are already.
    local i word given=' ' ended='' count=0
    for ((i = 2; i < cword; i++)); do
        word=${words[i]}
        if [[ -z $ended && $word == -?* ]]; then
            [[ $word == -- ]] && { ended=1; continue; }
            word=${word%%=*}
            given+="$word "
            [[ " $valued " == *" $word "* && ${words[i]} != *=* ]] && ((i++))
        else
            ((count++))
        fi
    done

    if [[ -z $ended && " $valued " == *" $prev "* ]]; then
        _tonvera_cli_values "$prev" "${words[1]}" "$cur"
        return
    fi

    if [[ -z $ended && $cur == -* ]]; then
        local option offered=()
        for option in $valued $flags; do
            [[ $given == *" $option "* ]] || offered+=("$option")
        done
        COMPREPLY=($(compgen -W '"${offered[@]}"' -- "$cur"))
        return
    fi

    if [[ $arguments == files ]] && ((most < 0 || count < most)); then
        _filedir
    fi
} &&
    complete -F _tonvera_cli tonvera-cli
