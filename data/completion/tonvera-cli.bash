# bash completion for tonvera-cli: its commands, each command's options, the
# values of the options that take one of a fixed set, and file or folder
# names where a command takes them. The option lists follow each command's
# --help; tests/install/check_completion.sh fails when they fall behind.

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
    local sound='--rate --freq --dot --wpm --ratio --spacing --farnsworth --ramp --lead-in'
    sound+=' --word-space --signs'
    local conditions='--snr --bandwidth --qsb --qrm --fist --weight --seed --speed-up'
    local valued flags='-h --help --version -q --quiet --no-config' arguments=files most=-1
    case ${words[1]} in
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
        config)
            # config COMMAND's own options are that command's; offered here
            # are the command names and set.
            ((cword == 2)) &&
                COMPREPLY=($(compgen -W 'render play groups check train progress decode send set' -- "$cur"))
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
            valued="--seed --script $sound" arguments=none
            case ${words[2]} in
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
                *) return ;;
            esac ;;
        decode)
            valued='--signs' flags+=' --latin --timing --json --input' most=1 ;;
        send)
            valued='--from --stop-after --signs --koch --groups --seed' flags+=' --latin --calls'
            arguments=none ;;
        *) return ;;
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
        case $prev in
            --kind) COMPREPLY=($(compgen -W 'digits letters mixed' -- "$cur")) ;;
            --spacing) COMPREPLY=($(compgen -W 'classic standard' -- "$cur")) ;;
            --format) COMPREPLY=($(compgen -W 'wav flac ogg mp3' -- "$cur")) ;;
            --rate) COMPREPLY=($(compgen -W '11025 22050 44100' -- "$cur")) ;;
            --signs) COMPREPLY=($(compgen -W 'itu ru' -- "$cur")) ;;
            --exchange) COMPREPLY=($(compgen -W 'oblast serial' -- "$cur")) ;;
            --encoding)
                # groups writes a text, so it has no "auto".
                if [[ ${words[1]} == groups ]]; then
                    COMPREPLY=($(compgen -W 'cp1251 utf-8' -- "$cur"))
                else
                    COMPREPLY=($(compgen -W 'auto cp1251 utf-8' -- "$cur"))
                fi ;;
            # A file, or with several inputs a folder.
            -o | --output | --words | --from | --log) _filedir ;;
            --plot) _filedir '@(svg|png)' ;;
            # A number or a set of signs: nothing to offer.
        esac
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
